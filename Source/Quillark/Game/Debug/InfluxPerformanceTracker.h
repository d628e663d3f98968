#pragma once

#include "CoreMinimal.h"
#include "ChartCreation.h"

// Collects every frame's timings between two room changes for the room's percentile record.
class QUILLARK_API FInfluxPerformanceTracker : public IPerformanceDataConsumer
{
public:
	// Ten minutes at 60 frames a second fit without growing.
	static constexpr int32 ReservedSamples = 36000;

	FInfluxPerformanceTracker();

	virtual void StartCharting() override {}
	virtual void ProcessFrame(const FFrameData& FrameData) override;
	virtual void StopCharting() override {}
	virtual ~FInfluxPerformanceTracker() override = default;

	void Presize(int32 Count);
	// Empties every series and gives their memory back.
	void Reset();

	// The Percentile-th (0..100) smallest of Samples, found by selection in place (Samples is
	// reordered: pass a copy); -1 when there is no sample.
	static float GetPercentileValue(TArray<float>& Samples, int32 Percentile);

	TArray<float> RenderThreadTimes;
	TArray<float> RHIThreadTimes;
	TArray<float> GameThreadTimes;
	TArray<float> GPUTimes;
	TArray<float> FrameTimes;
};
