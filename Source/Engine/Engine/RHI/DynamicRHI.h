#pragma once

#include "CoreMinimal.h"

// Video memory as the graphics interface reports it, in bytes.
struct FTextureMemoryStats
{
	int64 DedicatedVideoMemory = 0;
	int64 AllocatedMemorySize = 0;
};

/**
 * The graphics interface the engine runs on. This engine is headless: the interface is "Null"
 * and reports no video memory, unless a test names another interface or sets the figures.
 */
class ENGINE_API FDynamicRHI
{
public:
	const TCHAR* GetName() const { return *Name; }
	void RHIGetTextureMemoryStats(FTextureMemoryStats& OutStats) const { OutStats = MemoryStats; }
	// Cycles the GPU spent on the last finished frame: 0 headless, unless a test set a figure.
	uint32 RHIGetGPUFrameCycles(uint32 GPUIndex = 0) const { return GPUIndex == 0 ? GPUFrameCycles : 0; }
	void SetGPUFrameCycles(uint32 Cycles) { GPUFrameCycles = Cycles; }

	// For tests: the interface and the video memory to report.
	void SetNameForTesting(const FString& InName) { Name = InName; }
	void SetTextureMemoryStatsForTesting(const FTextureMemoryStats& Stats) { MemoryStats = Stats; }
	void ResetForTesting();

private:
	FString Name = TEXT("Null");
	FTextureMemoryStats MemoryStats;
	uint32 GPUFrameCycles = 0;
};

// Never null: the process's graphics interface.
extern ENGINE_API FDynamicRHI* GDynamicRHI;
