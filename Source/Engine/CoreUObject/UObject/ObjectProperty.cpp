/*
 * Moves object references between slots, text and archives. The base class compares, prints and
 * parses through the virtual getter and setter, so a derived kind can choose how its slot stores
 * the reference; FObjectProperty stores a plain UObject*. Both text import and archive loading ask
 * AllowObject before accepting an object. They fail differently: rejected text leaves the slot as
 * it was, while a rejected loaded object becomes null.
 */
#include "UObject/ObjectProperty.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/PropertyText.h"
#include "UObject/UObjectGlobals.h"

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FObjectPropertyBase)
IMPLEMENT_FIELD(FObjectProperty)

FObjectPropertyBase::FObjectPropertyBase(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UClass* InPropertyClass)
	: FProperty(InOwner, InName, InFlags), PropertyClass(InPropertyClass)
{
}

// Compares which object is referred to, not its contents. A null B stands for a null reference.
bool FObjectPropertyBase::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetObjectPropertyValue(A) == (B ? GetObjectPropertyValue(B) : nullptr);
}

void FObjectPropertyBase::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	UObject* Object = GetObjectPropertyValue(PropertyValue);
	ValueStr += Object ? Object->GetPathName() : FString(TEXT("None"));
}

// Object must not be null when PropertyClass is set, so callers test it first. Without a class,
// any object passes.
bool FObjectPropertyBase::AllowObject(UObject* Object) const
{
	return !PropertyClass || Object->IsA(PropertyClass);
}

const TCHAR* FObjectPropertyBase::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Path;
	const TCHAR* After = ReadValueText(Buffer, Path);
	// Empty text is refused; clearing the reference takes the word None.
	if (!After || Path.IsEmpty())
	{
		return nullptr;
	}
	if (Path == TEXT("None"))
	{
		SetObjectPropertyValue(Data, nullptr);
		return After;
	}
	// A bare name is first one of the owner's own subobjects, as instanced references are written.
	UObject* Object = OwnerObject && !Path.StartsWith(TEXT("/")) ? StaticFindObject(nullptr, OwnerObject, *Path) : nullptr;
	// Reached when the owner has no such subobject, when there is no owner, or when the text
	// starts with a slash.
	if (!Object)
	{
		Object = StaticFindObject(nullptr, nullptr, *Path);
	}
	// A full path of an object not loaded yet (a content asset) is loaded, as the engine does.
	if (!Object && Path.StartsWith(TEXT("/")) && Path.Contains(TEXT(".")))
	{
		// Text such as "/Game/A.B" can get here; "A" or "/Game/A" cannot and fails if no object
		// was found.
		Object = StaticLoadObject(PropertyClass, nullptr, *Path);
	}
	if (!Object || !AllowObject(Object))
	{
		return nullptr;
	}
	SetObjectPropertyValue(Data, Object);
	return After;
}

bool FObjectPropertyBase::SameType(const FProperty* Other) const
{
	const FObjectPropertyBase* OtherObject = CastField<FObjectPropertyBase>(Other);
	// The classes must match exactly; a property of a subclass is a different type.
	return FProperty::SameType(Other) && OtherObject && OtherObject->PropertyClass == PropertyClass;
}

FString FObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return (PropertyClass ? PropertyClass->GetCppName() : FString(TEXT("UObject"))) + TEXT("*");
}

void FObjectProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	// The archive works on a local copy, so an object of the wrong class never reaches the slot.
	UObject* Object = *(UObject**)Value;
	Ar << Object;
	if (Ar.IsLoading())
	{
		// What the archive hands back must still fit the property.
		*(UObject**)Value = Object && AllowObject(Object) ? Object : nullptr;
	}
}

void FObjectProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		Collector.AddReferencedObject(((UObject**)Value)[Index]);
	}
}

void FObjectProperty::InitializeValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		((UObject**)Dest)[Index] = nullptr;
	}
}

void FObjectProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	// Count comes from the caller: 1 for a single value, ArrayDim for a complete copy.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		((UObject**)Dest)[Index] = ((UObject* const*)Src)[Index];
	}
}
