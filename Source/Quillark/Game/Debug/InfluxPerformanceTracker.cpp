/*
 * Appends each frame's timings, in seconds, to five parallel series and picks percentiles out of a
 * series without sorting it fully.
 */
#include "Game/Debug/InfluxPerformanceTracker.h"

FInfluxPerformanceTracker::FInfluxPerformanceTracker()
{
	Presize(ReservedSamples);
}

void FInfluxPerformanceTracker::ProcessFrame(const FFrameData& FrameData)
{
	GameThreadTimes.Add(static_cast<float>(FrameData.GameThreadTimeSeconds));
	RenderThreadTimes.Add(static_cast<float>(FrameData.RenderThreadTimeSeconds));
	RHIThreadTimes.Add(static_cast<float>(FrameData.RHIThreadTimeSeconds));
	GPUTimes.Add(static_cast<float>(FrameData.GPUTimeSeconds));
	FrameTimes.Add(static_cast<float>(FrameData.TrueDeltaSeconds));
}

void FInfluxPerformanceTracker::Presize(int32 Count)
{
	for (TArray<float>* Series : {&RenderThreadTimes, &RHIThreadTimes, &GameThreadTimes, &GPUTimes, &FrameTimes})
	{
		// Drops the samples but keeps room for Count of them, whereas Reset below releases the
		// memory, so later frames grow the arrays again unless Presize is called.
		Series->Reset(Count);
	}
}

void FInfluxPerformanceTracker::Reset()
{
	for (TArray<float>* Series : {&RenderThreadTimes, &RHIThreadTimes, &GameThreadTimes, &GPUTimes, &FrameTimes})
	{
		Series->Empty();
	}
}

// Hoare-style quickselect with the last element as pivot: expected linear time, in place.
float FInfluxPerformanceTracker::GetPercentileValue(TArray<float>& Samples, int32 Percentile)
{
	const int32 Count = Samples.Num();
	if (Count == 0)
	{
		return -1.0f;
	}
	// A percentile outside 0..100 would select outside the samples.
	const int32 K = FMath::Clamp((FMath::Clamp(Percentile, 0, 100) * (Count - 1)) / 100, 0, Count - 1);
	// K is the rank rounded down: 10 samples at percentile 95 give 95 * 9 / 100 = 8, the second
	// largest.
	int32 Lo = 0;
	int32 Hi = Count - 1;
	while (Lo != Hi)
	{
		const float Pivot = Samples[Hi];
		int32 I = Lo - 1;
		int32 J = Hi;
		for (;;)
		{
			do
			{
				// The pivot at Hi stops this scan; the downward one has no such stop and needs its
				// J != Lo test.
				++I;
			} while (Samples[I] < Pivot);
			do
			{
				--J;
			} while (Samples[J] > Pivot && J != Lo);
			if (I >= J)
			{
				break;
			}
			Swap(Samples[I], Samples[J]);
		}
		Swap(Samples[I], Samples[Hi]);
		// The pivot now stands at its final rank I, so only the side holding K is searched
		// further.
		if (I > K)
		{
			Hi = I - 1;
		}
		else if (I == K)
		{
			break;
		}
		else
		{
			Lo = I + 1;
		}
	}
	return Samples[K];
}
