#pragma once

#include "CoreMinimal.h"
#include "Misc/QueuedThreadPool.h"

class QPAConnection;

// One message on its way out of a connection, run by the connection's own sender. A message task
// deletes itself when done; the keep-alive task belongs to its connection and is used again, so
// a ping costs no allocation.
class QUILLARK_API QPASendTask final : public IQueuedWork
{
public:
	QPASendTask(QPAConnection* InConnection, FString InMessage, bool bInPing);

	virtual void DoThreadedWork() override;
	virtual void Abandon() override;

private:
	QPAConnection* Connection;
	FString Message;
	bool bPing;
};
