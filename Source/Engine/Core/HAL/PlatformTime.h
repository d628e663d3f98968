#pragma once

#include "CoreTypes.h"

/** The process's share of the processor since the previous query, in percent. */
struct FCPUTime
{
	/** Of all the machine's cores (0..100). */
	float CPUTimePct = 0.0f;
	/** Of one core (0..100 times the core count). */
	float CPUTimePctRelative = 0.0f;
};

/** Monotonic time. A cycle is one nanosecond. */
struct CORE_API FPlatformTime
{
	/**
	 * The process's processor time over the wall time since the previous call (the first call
	 * measures from process start). SetCPUTimeForTesting makes every call answer the given record
	 * (null measures again).
	 */
	static FCPUTime GetCPUTime();
	static void SetCPUTimeForTesting(const FCPUTime* Fixed);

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
