/*
 * Serves all times from the monotonic clock in nanoseconds, and derives the processor load from
 * the difference between two queries. The previous query's readings are shared by all callers
 * under one mutex, so each call to GetCPUTime shortens the interval the next one measures.
 */
#include "HAL/PlatformTime.h"

#include <ctime>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
	uint64 MonotonicNanoseconds()
	{
		timespec Now;
		clock_gettime(CLOCK_MONOTONIC, &Now);
		return (uint64)Now.tv_sec * 1000000000ull + (uint64)Now.tv_nsec;
	}

	double ProcessCpuSeconds()
	{
		rusage Usage;
		getrusage(RUSAGE_SELF, &Usage);
		return (double)Usage.ru_utime.tv_sec + (double)Usage.ru_utime.tv_usec * 1e-6 + (double)Usage.ru_stime.tv_sec
			+ (double)Usage.ru_stime.tv_usec * 1e-6;
	}

	std::mutex GCPUTimeMutex;
	bool GHasFixedCPUTime = false;
	FCPUTime GFixedCPUTime;
	double GLastCpuSeconds = 0.0;
	uint64 GLastWallNanoseconds = 0;
}

FCPUTime FPlatformTime::GetCPUTime()
{
	std::lock_guard<std::mutex> Lock(GCPUTimeMutex);
	if (GHasFixedCPUTime)
	{
		// Leaves the stored readings alone, so the first real measurement afterwards also spans
		// the time the fixed record was in force.
		return GFixedCPUTime;
	}
	const double CpuSeconds = ProcessCpuSeconds();
	const uint64 WallNanoseconds = MonotonicNanoseconds();
	const double WallSeconds = (double)(WallNanoseconds - GLastWallNanoseconds) * 1e-9;
	const double Cores = (double)(sysconf(_SC_NPROCESSORS_ONLN) > 0 ? sysconf(_SC_NPROCESSORS_ONLN) : 1);
	FCPUTime Result;
	// Without an earlier reading the result stays zero and the call only stores its readings.
	// Later, 1 processor second within 0.5 s on 8 cores gives 200 relative and 25 overall.
	if (GLastWallNanoseconds != 0 && WallSeconds > 0.0)
	{
		Result.CPUTimePctRelative = (float)((CpuSeconds - GLastCpuSeconds) / WallSeconds * 100.0);
		Result.CPUTimePct = (float)(Result.CPUTimePctRelative / Cores);
	}
	GLastCpuSeconds = CpuSeconds;
	GLastWallNanoseconds = WallNanoseconds;
	return Result;
}

void FPlatformTime::SetCPUTimeForTesting(const FCPUTime* Fixed)
{
	std::lock_guard<std::mutex> Lock(GCPUTimeMutex);
	GHasFixedCPUTime = Fixed != nullptr;
	GFixedCPUTime = Fixed ? *Fixed : FCPUTime();
}

double FPlatformTime::Seconds()
{
	return (double)MonotonicNanoseconds() * 1e-9;
}

uint32 FPlatformTime::Cycles()
{
	// Keeps the low 32 bits, which wrap about every 4.29 s; unsigned differences hold for shorter
	// intervals only.
	return (uint32)MonotonicNanoseconds();
}

uint64 FPlatformTime::Cycles64()
{
	return MonotonicNanoseconds();
}
