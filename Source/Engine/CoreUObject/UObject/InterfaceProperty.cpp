/*
 * Handles values that pair an object with the address of one of its interfaces. Only the object is
 * compared, saved and exported; the address is derived again from InterfaceClass through
 * GetInterfaceAddress when a value is loaded or read from text. The two halves have to change
 * together, so loading, importing and reference collection drop the address whenever they end up
 * without an object.
 */
#include "UObject/InterfaceProperty.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/PropertyText.h"
#include "UObject/ScriptInterface.h"

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FInterfaceProperty)

FInterfaceProperty::FInterfaceProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UClass* InInterfaceClass)
	: FProperty(InOwner, InName, InFlags), InterfaceClass(InInterfaceClass)
{
}

FString FInterfaceProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	// Replaces the first letter of the class's C++ name with I, so a name of UUsable gives
	// TScriptInterface<IUsable>.
	FString Name = InterfaceClass ? InterfaceClass->GetCppName() : FString(TEXT("UInterface"));
	if (Name.Len() > 1)
	{
		Name = FString(TEXT("I")) + Name.Mid(1);
	}
	return FString::Printf(TEXT("TScriptInterface<%s>"), *Name);
}

bool FInterfaceProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const UObject* Left = ((const FScriptInterface*)A)->GetObject();
	// A null B stands for an empty value, so it matches only when A holds no object.
	const UObject* Right = B ? ((const FScriptInterface*)B)->GetObject() : nullptr;
	return Left == Right;
}

void FInterfaceProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	FScriptInterface& Interface = *(FScriptInterface*)Value;
	UObject* Object = Interface.GetObject();
	Ar << Object;
	if (Ar.IsLoading())
	{
		// If the object is null or does not provide the interface, Address is null and both halves
		// are stored as null.
		void* Address = Object ? Object->GetInterfaceAddress(InterfaceClass) : nullptr;
		Interface.SetObject(Address ? Object : nullptr);
		Interface.SetInterface(Address);
	}
}

void FInterfaceProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const UObject* Object = ((const FScriptInterface*)PropertyValue)->GetObject();
	ValueStr += Object ? Object->GetPathName() : FString(TEXT("None"));
}

void FInterfaceProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		FScriptInterface& Interface = ((FScriptInterface*)Value)[Index];
		UObject*& Object = Interface.GetObjectRef();
		Collector.AddReferencedObject(Object);
		// The collector receives the stored pointer by reference and may null it. The address
		// points to the same object, so it must go too.
		if (!Object)
		{
			Interface.SetInterface(nullptr);
		}
	}
}

bool FInterfaceProperty::SameType(const FProperty* Other) const
{
	const FInterfaceProperty* OtherInterface = CastField<FInterfaceProperty>(Other);
	return OtherInterface && OtherInterface->InterfaceClass == InterfaceClass;
}

void FInterfaceProperty::InitializeValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		// Placement new is needed because Dest is raw memory with nothing to assign to yet.
		new ((FScriptInterface*)Dest + Index) FScriptInterface();
	}
}

void FInterfaceProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		((FScriptInterface*)Dest)[Index] = ((const FScriptInterface*)Src)[Index];
	}
}

void FInterfaceProperty::ClearValueInternal(void* Data) const
{
	*(FScriptInterface*)Data = FScriptInterface();
}

const TCHAR* FInterfaceProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Path;
	const TCHAR* After = ReadValueText(Buffer, Path);
	if (!After || Path.IsEmpty())
	{
		// Failures return before Data is written, so the old value stays.
		return nullptr;
	}
	FScriptInterface& Interface = *(FScriptInterface*)Data;
	if (Path == TEXT("None"))
	{
		Interface = FScriptInterface();
		return After;
	}
	UObject* Object = StaticFindObject(nullptr, nullptr, *Path);
	void* Address = Object ? Object->GetInterfaceAddress(InterfaceClass) : nullptr;
	if (!Address)
	{
		return nullptr;
	}
	Interface = FScriptInterface(Object, Address);
	return After;
}
