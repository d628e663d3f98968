/*
 * Gives reflection access to weak pointer members by treating the raw value address as an
 * FWeakObjectPtr. Reads resolve to a usable object or null, and serialization goes through the
 * same getter and setter as other access.
 */
#include "UObject/WeakObjectProperty.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtr.h"

IMPLEMENT_FIELD(FWeakObjectProperty)

int32 FWeakObjectProperty::GetMinAlignment() const
{
	return alignof(FWeakObjectPtr);
}

FString FWeakObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TWeakObjectPtr<%s>"), PropertyClass ? *PropertyClass->GetCppName() : TEXT("UObject"));
}

UObject* FWeakObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
	return ((const FWeakObjectPtr*)PropertyValueAddress)->Get();
}

void FWeakObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
	*(FWeakObjectPtr*)PropertyValueAddress = Value;
}

void FWeakObjectProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	// A destroyed or pending kill object reads as null here, so null is what gets saved.
	UObject* Object = GetObjectPropertyValue(Value);
	Ar << Object;
	if (Ar.IsLoading())
	{
		// Only a loading archive writes back, and an object the property does not allow is stored
		// as null.
		SetObjectPropertyValue(Value, Object && AllowObject(Object) ? Object : nullptr);
	}
}

void FWeakObjectProperty::InitializeValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		new ((FWeakObjectPtr*)Dest + Index) FWeakObjectPtr();
	}
}

// Nothing to release: the value is just a slot index and a serial number.
void FWeakObjectProperty::DestroyValueInternal(void* Dest) const
{
}

void FWeakObjectProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		((FWeakObjectPtr*)Dest)[Index] = ((const FWeakObjectPtr*)Src)[Index];
	}
}

void FWeakObjectProperty::ClearValueInternal(void* Data) const
{
	((FWeakObjectPtr*)Data)->Reset();
}
