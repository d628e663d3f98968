/*
 * Records frames handed over by the engine in a ring of at most MaxFrames. The array grows until
 * it is full; then Oldest marks the slot to overwrite and steps on, and readers use it to find the
 * order.
 */
#include "Game/Debug/CorvainPerformanceOverlayTracker.h"

#include "Game/Debug/InfluxPerformanceTracker.h"

#include <cmath>

FCorvainPerformanceOverlayTracker::FCorvainPerformanceOverlayTracker()
{
	Frames.Reserve(MaxFrames);
}

FCorvainPerformanceOverlayTracker::FCorvainPerformanceOverlayTracker(FCorvainPerformanceOverlayTracker&& Other)
	: MaxFrames(Other.MaxFrames)
	, Frames(MoveTemp(Other.Frames))
	, Oldest(Other.Oldest)
{
	Other.Frames.Empty();
	Other.Oldest = 0;
}

void FCorvainPerformanceOverlayTracker::ProcessFrame(const FFrameData& FrameData)
{
	const FCorvainPerformanceOverlayFrame Record{FrameData, GetDroppedFrames(FrameData.TrueDeltaSeconds)};
	if (MaxFrames <= 0)
	{
		return;
	}
	if (Frames.Num() < MaxFrames)
	{
		Frames.Add(Record);
		return;
	}
	// A smaller MaxFrames set meanwhile: the oldest beyond it go.
	while (Frames.Num() > MaxFrames)
	{
		// The removal shifts later frames down, so Oldest already points at the next oldest; the
		// modulo wraps it when the last slot went.
		Frames.RemoveAt(Oldest % Frames.Num(), 1, false);
		Oldest = Frames.Num() > 0 ? Oldest % Frames.Num() : 0;
	}
	Frames[Oldest] = Record;
	Oldest = (Oldest + 1) % Frames.Num();
}

void FCorvainPerformanceOverlayTracker::Presize(int32 Count)
{
	Frames.Reset(Count);
	Oldest = 0;
}

void FCorvainPerformanceOverlayTracker::Reset()
{
	Frames.Empty();
	Oldest = 0;
}

float FCorvainPerformanceOverlayTracker::GetPercentileValue(TArray<float>& Samples, int32 Percentile)
{
	return FInfluxPerformanceTracker::GetPercentileValue(Samples, Percentile);
}

float FCorvainPerformanceOverlayTracker::GetDroppedFrames(double DeltaSeconds)
{
	if (!std::isfinite(DeltaSeconds) || DeltaSeconds <= 0.0)
	{
		return 0.0f;
	}
	// A frame of 0.05 s is 3 frames long, so 3.5 is cut to 3 and 2 were missed.
	return static_cast<float>(FMath::Max(std::trunc(DeltaSeconds * 60.0 + 0.5) - 1.0, 0.0));
}
