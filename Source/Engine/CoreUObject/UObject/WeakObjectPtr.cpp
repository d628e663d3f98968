#include "UObject/WeakObjectPtr.h"

#include "UObject/Object.h"
#include "UObject/UObjectArray.h"

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	FUObjectItem* Item = Object ? FUObjectArray::Get().ObjectToItem(Object) : nullptr;
	if (Item)
	{
		ObjectIndex = Object->GetInternalIndex();
		ObjectSerialNumber = Item->SerialNumber;
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	// Read for every weak pointer every frame: one table look-up and one flag test.
	static FUObjectArray& Objects = FUObjectArray::Get();
	const FUObjectItem* Item = Objects.IndexToItem(ObjectIndex);
	if (!Item || Item->SerialNumber != ObjectSerialNumber || !Item->Object)
	{
		return nullptr;
	}
	const EInternalObjectFlags Gone = bEvenIfPendingKill ? EInternalObjectFlags::Unreachable : EInternalObjectFlags::Unreachable | EInternalObjectFlags::PendingKill;
	return Item->HasAnyFlags(Gone) ? nullptr : static_cast<UObject*>(Item->Object);
}

bool FWeakObjectPtr::IsStale(bool bIncludingIfPendingKill, bool bThreadsafeTest) const
{
	if (ObjectIndex == INDEX_NONE)
	{
		return false;
	}
	return Get(!bIncludingIfPendingKill) == nullptr;
}
