/*
 * Reads processor, graphics and memory figures from the engine's platform layer, with memory in
 * whole mebibytes. The graphics load, clock and temperature come from one tracker owned by the
 * object, which the start and stop calls switch on and off. Usage is read afresh on each call,
 * while memory totals are kept after the first.
 */
#include "Game/Debug/CorvainHardwareStats.h"

#include "Engine/BenchmarkStatsGPU.h"
#include "HAL/PlatformMemory.h"
#include "HAL/PlatformTime.h"
#include "RHI/DynamicRHI.h"

namespace
{
// Shifting by 20 divides by 1048576, so 8589934592 bytes give 8192. A negative size becomes 0, and
// one too large for int32 stops at its maximum.
int32 BytesToMiB(int64 Bytes)
{
	return static_cast<int32>(FMath::Clamp<int64>(Bytes >> 20, 0, MAX_int32));
}

FTextureMemoryStats ReadVideoMemory()
{
	FTextureMemoryStats Stats;
	GDynamicRHI->RHIGetTextureMemoryStats(Stats);
	return Stats;
}
}

UCorvainHardwareStats::UCorvainHardwareStats()
	: GpuUsageTracker(MakeUnique<BenchmarkStatsGPU::FUsageTracker>())
{
}

UCorvainHardwareStats::~UCorvainHardwareStats() = default;

float UCorvainHardwareStats::GetCpuUsage() const
{
	return FMath::Clamp(FPlatformTime::GetCPUTime().CPUTimePct, 0.0f, 100.0f);
}

float UCorvainHardwareStats::GetGpuUsage() const
{
	return GpuUsageTracker->GetGPUUtilizationPercentage();
}

float UCorvainHardwareStats::GetGpuClockSpeed() const
{
	return static_cast<float>(GpuUsageTracker->GetClockSpeed());
}

float UCorvainHardwareStats::GetGpuTemperature() const
{
	return static_cast<float>(GpuUsageTracker->GetTemperature());
}

int32 UCorvainHardwareStats::GetSystemMemoryTotal() const
{
	// Worked out on the first call and shared by all instances for the rest of the run.
	static const int32 Total = BytesToMiB(static_cast<int64>(FPlatformMemory::GetStats().TotalPhysical));
	return Total;
}

int32 UCorvainHardwareStats::GetSystemMemoryUsage() const
{
	return BytesToMiB(static_cast<int64>(FPlatformMemory::GetStats().UsedPhysical));
}

int32 UCorvainHardwareStats::GetVideoMemoryTotal() const
{
	static const int32 Total = BytesToMiB(ReadVideoMemory().DedicatedVideoMemory);
	return Total;
}

int32 UCorvainHardwareStats::GetVideoMemoryUsage() const
{
	return BytesToMiB(ReadVideoMemory().AllocatedMemorySize);
}

void UCorvainHardwareStats::StartGpuUsageTracking()
{
	GpuUsageTracker->Start();
}

void UCorvainHardwareStats::StopGpuUsageTracking()
{
	GpuUsageTracker->Stop();
}
