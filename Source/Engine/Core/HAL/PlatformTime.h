#pragma once

#include "CoreTypes.h"

/** Monotonic time. A cycle is one nanosecond. */
struct CORE_API FPlatformTime
{
	/** Seconds since an arbitrary start, monotonic. */
	static double Seconds();
	static uint32 Cycles();
	static uint64 Cycles64();
	static double GetSecondsPerCycle() { return 1e-9; }
	static double GetSecondsPerCycle64() { return 1e-9; }
	static double ToSeconds(uint32 Cycles) { return (double)Cycles * 1e-9; }
	static double ToSeconds64(uint64 Cycles) { return (double)Cycles * 1e-9; }
	static double ToMilliseconds(uint32 Cycles) { return (double)Cycles * 1e-6; }
	static double ToMilliseconds64(uint64 Cycles) { return (double)Cycles * 1e-6; }
};
