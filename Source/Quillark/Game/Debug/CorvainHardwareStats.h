#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"
#include "UObject/Object.h"
#include "CorvainHardwareStats.generated.h"

namespace BenchmarkStatsGPU
{
class FUsageTracker;
}

/**
 * Live hardware figures for the benchmark and the performance overlay; a default subobject of
 * the benchmark manager. Memory is in MiB; the two totals are measured once per process. The GPU
 * figures come from a usage tracker that samples only between StartGpuUsageTracking and
 * StopGpuUsageTracking.
 */
UCLASS()
class QUILLARK_API UCorvainHardwareStats : public UObject
{
	GENERATED_BODY()

public:
	UCorvainHardwareStats();
	virtual ~UCorvainHardwareStats() override;

	// The process's share of all cores, in percent (0..100).
	UFUNCTION(BlueprintPure, Category = "Hardware")
	float GetCpuUsage() const;

	UFUNCTION(BlueprintPure, Category = "Hardware")
	float GetGpuUsage() const;

	UFUNCTION(BlueprintPure, Category = "Hardware")
	float GetGpuClockSpeed() const;

	UFUNCTION(BlueprintPure, Category = "Hardware")
	float GetGpuTemperature() const;

	UFUNCTION(BlueprintPure, Category = "Hardware")
	int32 GetSystemMemoryTotal() const;

	// Physical memory this process holds.
	UFUNCTION(BlueprintPure, Category = "Hardware")
	int32 GetSystemMemoryUsage() const;

	UFUNCTION(BlueprintPure, Category = "Hardware")
	int32 GetVideoMemoryTotal() const;

	UFUNCTION(BlueprintPure, Category = "Hardware")
	int32 GetVideoMemoryUsage() const;

	UFUNCTION(BlueprintCallable, Category = "Hardware")
	void StartGpuUsageTracking();

	UFUNCTION(BlueprintCallable, Category = "Hardware")
	void StopGpuUsageTracking();

private:
	TUniquePtr<BenchmarkStatsGPU::FUsageTracker> GpuUsageTracker;
};
