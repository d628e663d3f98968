/*
 * Keeps one time in seconds per frame and reduces them to a one-line summary. Percentiles read a
 * sorted copy that is built on the first request and emptied by each new frame, so adding a frame
 * never sorts.
 */
#include "HostFrameStats.h"

#include <algorithm>
#include <cmath>

void FHostFrameStats::Reserve(int32 Frames)
{
	Seconds.Reserve(FMath::Max(0, Frames));
}

void FHostFrameStats::Add(double FrameSeconds)
{
	Seconds.Add(FrameSeconds);
	Sorted.Reset();
}

double FHostFrameStats::Percentile(double Fraction) const
{
	if (Seconds.Num() == 0)
	{
		return 0.0;
	}
	// Add empties the copy, so equal counts mean it is current.
	if (Sorted.Num() != Seconds.Num())
	{
		Sorted = Seconds;
		std::sort(Sorted.GetData(), Sorted.GetData() + Sorted.Num());
	}
	// Nearest rank: the first frame time at or above the share asked for.
	const double Rank = FMath::Clamp(Fraction, 0.0, 1.0) * Sorted.Num();
	// Five frames at 0.5 give rank 2.5, rounded up to 3, so index 2; a fraction of 0 gives -1,
	// clamped to 0.
	const int32 Index = FMath::Clamp(static_cast<int32>(std::ceil(Rank)) - 1, 0, Sorted.Num() - 1);
	return Sorted[Index];
}

int32 FHostFrameStats::CountOver(double Limit) const
{
	int32 Count = 0;
	for (const double Frame : Seconds)
	{
		Count += Frame > Limit ? 1 : 0;
	}
	return Count;
}

FString FHostFrameStats::Describe(bool bPaced, float DeltaTime) const
{
	const FString Pace = bPaced && DeltaTime > 0.f ? FString::Printf(TEXT("paced at %.0f Hz"), 1.0 / DeltaTime) : FString(TEXT("back to back"));
	return FString::Printf(TEXT("FrameStats: %d frames %s, median %.2f ms, p90 %.2f ms, p99 %.2f ms, worst %.2f ms, over 2 ms %d, over 8 ms %d"),
		Seconds.Num(), *Pace, Percentile(0.5) * 1000.0, Percentile(0.9) * 1000.0, Percentile(0.99) * 1000.0, Percentile(1.0) * 1000.0, CountOver(0.002),
		CountOver(0.008));
}
