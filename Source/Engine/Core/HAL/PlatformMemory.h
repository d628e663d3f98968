#pragma once

#include "CoreTypes.h"

/** The machine's physical memory and the share this process holds, in bytes. */
struct FPlatformMemoryStats
{
	uint64 TotalPhysical = 0;
	uint64 AvailablePhysical = 0;
	/** Resident memory of this process. */
	uint64 UsedPhysical = 0;
	/** The most this process has held resident so far. */
	uint64 PeakUsedPhysical = 0;
};

struct CORE_API FPlatformMemory
{
	/** Measured now (the system's memory report and the process's resident set); zeros where the platform says nothing. */
	static FPlatformMemoryStats GetStats();
};
