/*
 * Implements a struct-typed property by handing value work to the UScriptStruct it holds, so
 * comparison, binary and text forms follow that struct's own rules. The garbage collector's two
 * queries walk the struct's properties here instead. Initialising and destroying cover all
 * ArrayDim elements, clearing handles one, and copying takes the caller's count. Value operations
 * need a non-null Struct.
 */
#include "UObject/StructProperty.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"

IMPLEMENT_FIELD(FStructProperty)

FStructProperty::FStructProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UScriptStruct* InStruct)
	: FProperty(InOwner, InName, InFlags), Struct(InStruct)
{
}

int32 FStructProperty::GetMinAlignment() const
{
	return Struct ? Struct->GetMinAlignment() : 1;
}

FString FStructProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Struct ? Struct->GetStructCPPName() : FString(TEXT("FUnknownStruct"));
}

bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	if (!B)
	{
		// Against the type's default value.
		TArray<uint8> Default;
		Default.AddZeroed(ElementSize);
		Struct->InitializeStruct(Default.GetData());
		const bool bSame = Struct->CompareScriptStruct(A, Default.GetData(), PortFlags);
		// The array releases raw bytes and nothing else, so whatever the struct's members own is
		// destroyed here, once the comparison has read them.
		Struct->DestroyStruct(Default.GetData());
		return bSame;
	}
	return Struct->CompareScriptStruct(A, B, PortFlags);
}

void FStructProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	Struct->SerializeItem(Ar, Value, Defaults);
}

void FStructProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	Struct->ExportText(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

void FStructProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	// A null Struct also ends here, so the loops below use it unchecked.
	if (!ContainsObjectReference())
	{
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		// Static array elements lie ElementSize bytes apart: with size 16 and ArrayDim 3 they
		// start at offsets 0, 16 and 32.
		uint8* Element = (uint8*)Value + Index * ElementSize;
		for (FProperty* Property : Struct->GetProperties())
		{
			Property->AddReferencedObjects(Property->ContainerPtrToValuePtr<void>(Element), Collector);
		}
	}
}

// Stops at the first property that may hold a reference; a nested struct property answers through
// this same walk.
bool FStructProperty::ContainsObjectReference() const
{
	if (!Struct)
	{
		return false;
	}
	for (FProperty* Property : Struct->GetProperties())
	{
		if (Property->ContainsObjectReference())
		{
			return true;
		}
	}
	return false;
}

bool FStructProperty::SameType(const FProperty* Other) const
{
	const FStructProperty* OtherStruct = CastField<FStructProperty>(Other);
	// The struct object's identity decides, so two structs with matching members are still
	// different types.
	return OtherStruct && OtherStruct->Struct == Struct;
}

void FStructProperty::InitializeValueInternal(void* Dest) const
{
	Struct->InitializeStruct(Dest, ArrayDim);
}

void FStructProperty::DestroyValueInternal(void* Dest) const
{
	Struct->DestroyStruct(Dest, ArrayDim);
}

void FStructProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	Struct->CopyScriptStruct(Dest, Src, Count);
}

void FStructProperty::ClearValueInternal(void* Data) const
{
	Struct->ClearScriptStruct(Data, 1);
}

const TCHAR* FStructProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	return Struct->ImportText(Buffer, Data, OwnerObject, PortFlags, ErrorText, GetName());
}
