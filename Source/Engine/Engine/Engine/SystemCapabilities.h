#pragma once

#include "CoreMinimal.h"

/**
 * What the machine offers the renderer, gathered by InitializeSystemCapabilities: physical memory
 * from the platform and video memory from the graphics interface (GDynamicRHI), in MiB, and the
 * memory that ray tracing needs. Until the first gathering every figure is 0. Tests set the
 * figures directly (SetForTesting); the next gathering measures again.
 */
class ENGINE_API FSystemCapabilities
{
public:
	static void InitializeSystemCapabilities();

	static int32 GetSystemMemoryInMB();
	static int32 GetVideoMemoryInMB();
	static int32 GetRequiredSystemMemoryForRayTracingInMB();
	static int32 GetRequiredVideoMemoryForRayTracingInMB();

	// The game's minimum hardware: 8 GiB of system memory and 2 GiB of video memory (a
	// little less of each counts, as machines report some of it reserved).
	static bool CapabilitiesMatchMinimumSpecificationRequirement();
	// A device with under 512 MiB of video memory of its own shares system memory: integrated.
	static bool IsIntegratedDevice();
	// No video memory of its own at all: nothing the renderer can draw with.
	static bool IsUnsupportedDevice();

	static void SetForTesting(int32 SystemMemoryInMB, int32 VideoMemoryInMB);
};
