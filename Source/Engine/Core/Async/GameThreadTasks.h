#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

/**
 * The game thread's task queue. Any thread may enqueue; the host calls Pump() on the game thread
 * at the start of every frame, which runs the tasks queued before the pump began, in order.
 * Tasks queued while pumping run at the next pump.
 */
class CORE_API FGameThreadTasks
{
public:
	static void Enqueue(TUniqueFunction<void()> Task);
	/** Runs the queued tasks; returns how many ran. */
	static int32 Pump();
	static int32 NumPending();
};
