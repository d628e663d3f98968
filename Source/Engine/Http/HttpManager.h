#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "HAL/CriticalSection.h"
#include "Templates/SharedPointer.h"

class FCurlHttpRequest;

// Keeps the requests that are running or waiting for their completion to be delivered. Only the
// game thread runs the transfers; a request started on another thread waits in a locked queue
// until the next Tick starts it there.
class HTTP_API FHttpManager
{
public:
	FHttpManager();
	~FHttpManager();
	FHttpManager(const FHttpManager&) = delete;
	FHttpManager& operator=(const FHttpManager&) = delete;

	void Tick(float DeltaSeconds);
	void Shutdown();
	int32 GetNumRequests() const { return Requests.Num(); }

	// Used by the requests themselves.
	void AddRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request);
	void QueueStart(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request);
	bool AddTransfer(void* EasyHandle);
	void RemoveTransfer(void* EasyHandle);

private:
	void StartQueuedRequests();
	void PollTransfers();
	void DeliverCompletions();

	void* MultiHandle = nullptr;
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Requests;
	FCriticalSection QueuedStartsLock;
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> QueuedStarts;
};
