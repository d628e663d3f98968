#pragma once

#include "CoreTypes.h"

#include <condition_variable>
#include <mutex>

/** A synchronisation event: waiters block until it is triggered. An auto-reset event releases one waiter. */
class CORE_API FEvent
{
public:
	explicit FEvent(bool bInManualReset = false) : bManualReset(bInManualReset) {}
	FEvent(const FEvent&) = delete;
	FEvent& operator=(const FEvent&) = delete;

	void Trigger();
	void Reset();
	/** Waits up to WaitTime milliseconds (MAX_uint32 waits for ever); true when triggered. */
	bool Wait(uint32 WaitTime = MAX_uint32);
	bool IsManualReset() const { return bManualReset; }

private:
	std::mutex Mutex;
	std::condition_variable Condition;
	bool bTriggered = false;
	bool bManualReset;
};
