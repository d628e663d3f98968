#pragma once

#include "CoreMinimal.h"

namespace BenchmarkStatsGPU
{
	// The GPU's readings as the driver's sensors would give them; headless there is no GPU and
	// every reading is 0 unless a test sets one.
	struct FGPUReadings
	{
		float UtilizationPercentage = 0.0f;
		int32 ClockSpeed = 0;
		int32 Temperature = 0;
	};

	/**
	 * Samples the GPU's load, clock and temperature while tracking runs (between Start and Stop);
	 * outside that the getters answer the last sample. One tracker per owner.
	 */
	class ENGINE_API FUsageTracker
	{
	public:
		void Start();
		void Stop();
		bool IsTracking() const { return bTracking; }

		float GetGPUUtilizationPercentage() const;
		int32 GetClockSpeed() const;
		int32 GetTemperature() const;

		static void SetReadingsForTesting(const FGPUReadings& Readings);

	private:
		const FGPUReadings& Sample() const;

		bool bTracking = false;
		mutable FGPUReadings LastSample;
	};
}
