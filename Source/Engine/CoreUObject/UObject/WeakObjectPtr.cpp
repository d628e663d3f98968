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
	if (ObjectIndex == INDEX_NONE)
	{
		return nullptr;
	}
	FUObjectItem* Item = FUObjectArray::Get().IndexToItem(ObjectIndex);
	if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber)
	{
		return nullptr;
	}
	if (Item->HasAnyFlags(EInternalObjectFlags::Unreachable))
	{
		return nullptr;
	}
	if (!bEvenIfPendingKill && Item->HasAnyFlags(EInternalObjectFlags::PendingKill))
	{
		return nullptr;
	}
	return static_cast<UObject*>(Item->Object);
}

bool FWeakObjectPtr::IsStale(bool bIncludingIfPendingKill, bool bThreadsafeTest) const
{
	if (ObjectIndex == INDEX_NONE)
	{
		return false;
	}
	return Get(!bIncludingIfPendingKill) == nullptr;
}
