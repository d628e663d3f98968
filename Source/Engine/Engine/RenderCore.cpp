/*
 * Defines the frame-time and adapter globals, and publishes timings supplied by a test for a
 * single frame.
 */
#include "RenderCore.h"

#include "Private/FrameTimes.h"
#include "RHI/DynamicRHI.h"

uint32 GGameThreadTime = 0;
uint32 GRenderThreadTime = 0;
uint32 GRHIThreadTime = 0;
uint32 GInputLatencyTime = 0;
uint32 GGPUFrameTime = 0;
bool GRHISupportsRayTracing = false;
float GNearClippingPlane = 10.f;
FString GRHIAdapterName = TEXT("Headless");
FString GRHIAdapterUserDriverVersion = TEXT("n/a");

namespace
{
FFrameTimesForTesting GNextFrameTimes;
}

void SetNextFrameTimesForTesting(const FFrameTimesForTesting& Times)
{
	GNextFrameTimes = Times;
}

void AdvanceUnmeasuredFrameTimes()
{
	GRenderThreadTime = GNextFrameTimes.RenderThreadCycles;
	GRHIThreadTime = GNextFrameTimes.RHIThreadCycles;
	GInputLatencyTime = GNextFrameTimes.InputLatencyCycles;
	GDynamicRHI->SetGPUFrameCycles(GNextFrameTimes.GPUCycles);
	GGPUFrameTime = GNextFrameTimes.GPUCycles;
	// Back to zeros, so figures set once show once: GPUCycles of 500 gives a GGPUFrameTime of 500
	// now and 0 after the next call.
	GNextFrameTimes = FFrameTimesForTesting();
}
