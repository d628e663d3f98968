/*
 * Implements a waitable flag over a mutex and condition variable; triggering latches it, so a wait
 * that starts later still succeeds.
 */
#include "HAL/Event.h"

#include <chrono>

void FEvent::Trigger()
{
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		bTriggered = true;
	}
	if (bManualReset)
	{
		Condition.notify_all();
	}
	else
	{
		Condition.notify_one();
	}
}

void FEvent::Reset()
{
	std::lock_guard<std::mutex> Guard(Mutex);
	bTriggered = false;
}

bool FEvent::Wait(uint32 WaitTime)
{
	std::unique_lock<std::mutex> Guard(Mutex);
	auto IsTriggered = [this] { return bTriggered; };
	if (WaitTime == MAX_uint32)
	{
		Condition.wait(Guard, IsTriggered);
	}
	else if (!Condition.wait_for(Guard, std::chrono::milliseconds(WaitTime), IsTriggered))
	{
		return false;
	}
	// Still under the lock, so another waiter that wakes finds the flag false.
	if (!bManualReset)
	{
		bTriggered = false;
	}
	return true;
}
