/*
 * Copies one process-wide set of readings into a tracker on each getter call while tracking is on,
 * and repeats the tracker's last copy otherwise.
 */
#include "Engine/BenchmarkStatsGPU.h"

namespace
{
	BenchmarkStatsGPU::FGPUReadings GSensorReadings;
}

namespace BenchmarkStatsGPU
{
	void FUsageTracker::Start()
	{
		bTracking = true;
	}

	void FUsageTracker::Stop()
	{
		// Must run before the flag is cleared, because Sample refreshes LastSample only while
		// bTracking is set.
		Sample();
		bTracking = false;
	}

	const FGPUReadings& FUsageTracker::Sample() const
	{
		if (bTracking)
		{
			LastSample = GSensorReadings;
		}
		return LastSample;
	}

	float FUsageTracker::GetGPUUtilizationPercentage() const
	{
		return Sample().UtilizationPercentage;
	}

	int32 FUsageTracker::GetClockSpeed() const
	{
		return Sample().ClockSpeed;
	}

	int32 FUsageTracker::GetTemperature() const
	{
		return Sample().Temperature;
	}

	void FUsageTracker::SetReadingsForTesting(const FGPUReadings& Readings)
	{
		GSensorReadings = Readings;
	}
}
