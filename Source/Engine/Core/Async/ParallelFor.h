#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"
#include "Templates/Function.h"

enum class EParallelForFlags
{
	None = 0,
	/** Runs every index on the calling thread, in order. */
	ForceSingleThread = 1,
	/** The items differ in cost: hand them out in smaller batches. */
	Unbalanced = 2,
	/** There is no rendering thread: accepted and ignored. */
	PumpRenderingThread = 4,
	BackgroundPriority = 8,
};
ENUM_CLASS_FLAGS(EParallelForFlags)

/**
 * Calls Body once for each index in [0, Num), spread over the task pool's workers and the calling
 * thread, and returns when every call has returned. The calling thread takes part, so a
 * ParallelFor started from a worker (or while the pool is busy) still finishes. Indices run in no
 * particular order.
 */
CORE_API void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, EParallelForFlags Flags = EParallelForFlags::None);

inline void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, bool bForceSingleThread, bool bPumpRenderingThread = false)
{
	ParallelFor(Num, Body, bForceSingleThread ? EParallelForFlags::ForceSingleThread : EParallelForFlags::None);
}
