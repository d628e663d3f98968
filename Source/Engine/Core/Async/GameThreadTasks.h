#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

/**
 * The game thread's task queue. Any thread may enqueue. Tasks run on the game thread at two
 * points only: the host's Pump() at the start of every frame, before any world ticks, and a
 * game-thread wait for a task (FGraphEvent::Wait), which runs them while it waits. A pump runs
 * the tasks queued before it began, in order; tasks queued while pumping run at the next pump.
 */
class CORE_API FGameThreadTasks
{
public:
	static void Enqueue(TUniqueFunction<void()> Task);
	/** Runs the queued tasks; returns how many ran. */
	static int32 Pump();
	static int32 NumPending();

	/**
	 * Game thread: pumps until bDone answers true, sleeping while there is nothing to run. Whoever
	 * makes bDone true calls WakeWaiters afterwards.
	 */
	static void PumpUntil(TFunctionRef<bool()> bDone);
	static void WakeWaiters();
};
