#pragma once

#include "CoreMinimal.h"

// One engine frame's timings, in seconds, as performance-data consumers receive them. The thread
// and GPU figures are those measured for the frame before (the current one is still running).
struct FFrameData
{
	double TrueDeltaSeconds = 0.0;
	double IdleSeconds = 0.0;
	double GameThreadTimeSeconds = 0.0;
	double RenderThreadTimeSeconds = 0.0;
	double RHIThreadTimeSeconds = 0.0;
	double GPUTimeSeconds = 0.0;
};

// Receives every engine frame's timings between StartCharting and StopCharting (see
// UEngine::AddPerformanceDataConsumer).
class IPerformanceDataConsumer
{
public:
	virtual ~IPerformanceDataConsumer() = default;

	virtual void StartCharting() = 0;
	virtual void ProcessFrame(const FFrameData& FrameData) = 0;
	virtual void StopCharting() = 0;
};
