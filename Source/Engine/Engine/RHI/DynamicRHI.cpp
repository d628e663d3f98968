/*
 * Holds the process's one graphics interface and restores its headless defaults for tests.
 */
#include "RHI/DynamicRHI.h"

namespace
{
	FDynamicRHI GNullDynamicRHI;
}

FDynamicRHI* GDynamicRHI = &GNullDynamicRHI;

void FDynamicRHI::ResetForTesting()
{
	Name = TEXT("Null");
	MemoryStats = FTextureMemoryStats();
	GPUFrameCycles = 0;
}
