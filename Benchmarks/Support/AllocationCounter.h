#pragma once

#include "CoreMinimal.h"

// Counts every heap allocation of the process between Start and Stop: operator new and the C
// allocation functions that the engine's arrays (realloc-grown storage) and the collision library
// use. Linking QuillarkAllocationCounter replaces those entry points process-wide; glibc's own do
// the work, the replacements only add the count.
namespace AllocationCounter
{
	void Start();
	// The allocations since Start; counting stops.
	int64 Stop();
	// The bytes those allocations asked for (a realloc counts its new size), until the next Start.
	int64 CountedBytes();
	// The largest single allocation among them.
	int64 LargestAllocation();
}
