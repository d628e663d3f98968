#pragma once

#include "CoreMinimal.h"
#include "ChartCreation.h"

// The overlay's record of one frame: the engine's figures and the 60 Hz frames it missed.
struct FCorvainPerformanceOverlayFrame
{
	FFrameData Frame;
	float DroppedFrames = 0.0f;
};

// Keeps the latest MaxFrames frames for the performance overlay in a ring: once it is full each
// frame overwrites the oldest, so a frame costs one copy whatever the count.
class QUILLARK_API FCorvainPerformanceOverlayTracker : public IPerformanceDataConsumer
{
public:
	FCorvainPerformanceOverlayTracker();
	FCorvainPerformanceOverlayTracker(const FCorvainPerformanceOverlayTracker& Other) = default;
	FCorvainPerformanceOverlayTracker(FCorvainPerformanceOverlayTracker&& Other);
	virtual ~FCorvainPerformanceOverlayTracker() override = default;

	virtual void StartCharting() override {}
	virtual void ProcessFrame(const FFrameData& FrameData) override;
	virtual void StopCharting() override {}

	void Presize(int32 Count);
	void Reset();

	// The same selection as the metrics writer's tracker.
	static float GetPercentileValue(TArray<float>& Samples, int32 Percentile);

	// The 60 Hz frames a frame of DeltaSeconds missed: its length in whole 60 Hz frames, rounded,
	// less the one it was due in; never below 0.
	static float GetDroppedFrames(double DeltaSeconds);

	int32 Num() const { return Frames.Num(); }
	// The Index-th frame held, oldest first.
	const FCorvainPerformanceOverlayFrame& GetFrame(int32 Index) const { return Frames[(Oldest + Index) % Frames.Num()]; }
	// Every frame held, in no particular order.
	const TArray<FCorvainPerformanceOverlayFrame>& GetFrames() const { return Frames; }

	int32 MaxFrames = 600;

private:
	TArray<FCorvainPerformanceOverlayFrame> Frames;
	// Where the oldest frame is once the ring is full (0 until then).
	int32 Oldest = 0;
};
