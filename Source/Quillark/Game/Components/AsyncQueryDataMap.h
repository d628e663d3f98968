#pragma once

#include "CoreMinimal.h"
#include "WorldCollision.h"

class UWorld;

// The handles of a batch of asynchronous queries, by name; a name asked again replaces its handle.
struct QUILLARK_API FAsyncQueryDataMap
{
	// The handles belong to overlap queries, not traces.
	bool bOverlapQuery = false;
	TMap<FName, FTraceHandle, TInlineSetAllocator<16>> Handles;

	void AddData(FName& Name, FTraceHandle& Handle) { Handles.Add(Name, Handle); }
	void ClearData() { Handles.Reset(); }
	bool HasData() const { return Handles.Num() > 0; }
	// False for a missing or dying world and when nothing is held; otherwise whether the world
	// still knows every held handle.
	bool IsDataValid(UWorld* World) const;
};
