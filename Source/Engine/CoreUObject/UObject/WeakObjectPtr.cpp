/*
 * Tells a weak pointer whose object is gone from one never set.
 */
#include "UObject/WeakObjectPtr.h"

#include "UObject/Object.h"
#include "UObject/UObjectArray.h"

bool FWeakObjectPtr::IsStale(bool bIncludingIfPendingKill, bool bThreadsafeTest) const
{
	if (ObjectIndex == INDEX_NONE)
	{
		return false;
	}
	return Get(!bIncludingIfPendingKill) == nullptr;
}
