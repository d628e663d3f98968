/*
 * Reads the machine's memory into two file-wide figures and answers the capability questions by
 * comparing them with fixed limits. GDynamicRHI has to exist before InitializeSystemCapabilities
 * runs, as it is called without a check. Before any figures are set, both are 0, so the device
 * counts as unsupported, integrated and below the minimum.
 */
#include "Engine/SystemCapabilities.h"

#include "HAL/PlatformMemory.h"
#include "RHI/DynamicRHI.h"

namespace
{
	int32 GSystemMemoryInMB = 0;
	int32 GVideoMemoryInMB = 0;

	// What the engine build asks of a machine before it offers ray tracing.
	constexpr int32 RequiredSystemMemoryForRayTracingInMB = 16 * 1024;
	constexpr int32 RequiredVideoMemoryForRayTracingInMB = 6 * 1024;

	// The allowances put the real limits at 7680 MiB of system memory and 1792 MiB of video
	// memory.
	constexpr int32 MinimumSystemMemoryInMB = 8 * 1024 - 512;
	constexpr int32 MinimumVideoMemoryInMB = 2 * 1024 - 256;
	constexpr int32 IntegratedVideoMemoryInMB = 512;

	int32 BytesToMB(uint64 Bytes)
	{
		// The shift divides by 1 MiB and drops the remainder. The cap comes before the cast, so a
		// huge byte count cannot come out negative.
		return static_cast<int32>(FMath::Min<uint64>(Bytes >> 20, static_cast<uint64>(MAX_int32)));
	}
}

void FSystemCapabilities::InitializeSystemCapabilities()
{
	GSystemMemoryInMB = BytesToMB(FPlatformMemory::GetStats().TotalPhysical);
	FTextureMemoryStats VideoMemory;
	GDynamicRHI->RHIGetTextureMemoryStats(VideoMemory);
	// A negative figure becomes 0 first; cast straight to uint64 it would turn into a huge amount
	// of memory.
	GVideoMemoryInMB = BytesToMB(static_cast<uint64>(FMath::Max<int64>(VideoMemory.DedicatedVideoMemory, 0)));
}

int32 FSystemCapabilities::GetSystemMemoryInMB()
{
	return GSystemMemoryInMB;
}

int32 FSystemCapabilities::GetVideoMemoryInMB()
{
	return GVideoMemoryInMB;
}

int32 FSystemCapabilities::GetRequiredSystemMemoryForRayTracingInMB()
{
	return RequiredSystemMemoryForRayTracingInMB;
}

int32 FSystemCapabilities::GetRequiredVideoMemoryForRayTracingInMB()
{
	return RequiredVideoMemoryForRayTracingInMB;
}

bool FSystemCapabilities::CapabilitiesMatchMinimumSpecificationRequirement()
{
	return GSystemMemoryInMB >= MinimumSystemMemoryInMB && GVideoMemoryInMB >= MinimumVideoMemoryInMB;
}

bool FSystemCapabilities::IsIntegratedDevice()
{
	// This also holds for 0 MiB, so ask IsUnsupportedDevice first to tell the two apart.
	return GVideoMemoryInMB < IntegratedVideoMemoryInMB;
}

bool FSystemCapabilities::IsUnsupportedDevice()
{
	return GVideoMemoryInMB <= 0;
}

void FSystemCapabilities::SetForTesting(int32 SystemMemoryInMB, int32 VideoMemoryInMB)
{
	GSystemMemoryInMB = SystemMemoryInMB;
	GVideoMemoryInMB = VideoMemoryInMB;
}
