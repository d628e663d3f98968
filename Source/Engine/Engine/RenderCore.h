#pragma once

#include "CoreMinimal.h"

// Cycles (FPlatformTime) of the last finished frame's work: the host measures the game thread;
// this headless engine has no render or RHI thread, so theirs (and the input latency) are 0
// unless a test sets them through SetNextFrameTimesForTesting.
extern ENGINE_API uint32 GGameThreadTime;
extern ENGINE_API uint32 GRenderThreadTime;
extern ENGINE_API uint32 GRHIThreadTime;
extern ENGINE_API uint32 GInputLatencyTime;
// The GPU's last frame, in cycles (the headless RHI's figure).
extern ENGINE_API uint32 GGPUFrameTime;
// Whether the graphics interface can trace rays: never, headless.
extern ENGINE_API bool GRHISupportsRayTracing;

// The graphics adapter as the engine reports it.
extern ENGINE_API FString GRHIAdapterName;
extern ENGINE_API FString GRHIAdapterUserDriverVersion;

// The figures, in cycles, the next engine frame reports for the threads, the GPU and the input
// latency (once: the frame after reports 0 again). For tests and benchmarks.
struct FFrameTimesForTesting
{
	uint32 RenderThreadCycles = 0;
	uint32 RHIThreadCycles = 0;
	uint32 GPUCycles = 0;
	uint32 InputLatencyCycles = 0;
};
ENGINE_API void SetNextFrameTimesForTesting(const FFrameTimesForTesting& Times);

// The near clipping plane of every perspective view, in world units.
extern ENGINE_API float GNearClippingPlane;
