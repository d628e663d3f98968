/*
 * Judges a batch of query handles as a whole: one handle the world rejects fails it.
 */
#include "Game/Components/AsyncQueryDataArray.h"

#include "Engine/World.h"

bool FAsyncQueryDataArray::IsDataValid(UWorld* World) const
{
	if (!IsValid(World) || !HasData())
	{
		return false;
	}
	for (const FTraceHandle& Handle : Handles)
	{
		if (!World->IsTraceHandleValid(Handle, bOverlapQuery))
		{
			return false;
		}
	}
	return true;
}
