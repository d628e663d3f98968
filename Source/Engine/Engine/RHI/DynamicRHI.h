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

	// For tests: the interface and the video memory to report.
	void SetNameForTesting(const FString& InName) { Name = InName; }
	void SetTextureMemoryStatsForTesting(const FTextureMemoryStats& Stats) { MemoryStats = Stats; }
	void ResetForTesting();

private:
	FString Name = TEXT("Null");
	FTextureMemoryStats MemoryStats;
};

// Never null: the process's graphics interface.
extern ENGINE_API FDynamicRHI* GDynamicRHI;
