#pragma once

#include "CoreMinimal.h"
#include "WorldCollision.h"

class UWorld;

// The handles of a batch of asynchronous queries, in the order they were asked.
struct QUILLARK_API FAsyncQueryDataArray
{
	// The handles belong to overlap queries, not traces.
	bool bOverlapQuery = false;
	TArray<FTraceHandle, TInlineAllocator<16>> Handles;

	void AddData(FTraceHandle& Handle) { Handles.Add(Handle); }
	void ClearData() { Handles.Reset(); }
	bool HasData() const { return Handles.Num() > 0; }
	// False for a missing or dying world and when nothing is held; otherwise whether the world
	// still knows every held handle.
	bool IsDataValid(UWorld* World) const;
};
