/*
 * Judges named query handles together, stopping at the first one the world no longer accepts.
 */
#include "Game/Components/AsyncQueryDataMap.h"

#include "Engine/World.h"

bool FAsyncQueryDataMap::IsDataValid(UWorld* World) const
{
	if (!IsValid(World) || !HasData())
	{
		return false;
	}
	for (const TPair<FName, FTraceHandle>& Entry : Handles)
	{
		if (!World->IsTraceHandleValid(Entry.Value, bOverlapQuery))
		{
			return false;
		}
	}
	return true;
}
