#include "UObject/SoftObjectProperty.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/PropertyText.h"
#include "UObject/SoftObjectPtr.h"

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FSoftObjectProperty)

int32 FSoftObjectProperty::GetMinAlignment() const
{
	return alignof(FSoftObjectPtr);
}

FString FSoftObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TSoftObjectPtr<%s>"), PropertyClass ? *PropertyClass->GetCppName() : TEXT("UObject"));
}

UObject* FSoftObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
	return ((const FSoftObjectPtr*)PropertyValueAddress)->Get();
}

void FSoftObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
	*(FSoftObjectPtr*)PropertyValueAddress = Value;
}

bool FSoftObjectProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FSoftObjectPtr& Left = *(const FSoftObjectPtr*)A;
	return B ? Left == *(const FSoftObjectPtr*)B : Left.IsNull();
}

void FSoftObjectProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	FSoftObjectPtr& Ptr = *(FSoftObjectPtr*)Value;
	FSoftObjectPath Path = Ptr.ToSoftObjectPath();
	Ar << Path;
	if (Ar.IsLoading())
	{
		Ptr = Path;
	}
}

void FSoftObjectProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FSoftObjectPtr& Ptr = *(const FSoftObjectPtr*)PropertyValue;
	ValueStr += Ptr.IsNull() ? FString(TEXT("None")) : Ptr.ToString();
}

void FSoftObjectProperty::InitializeValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		new ((FSoftObjectPtr*)Dest + Index) FSoftObjectPtr();
	}
}

void FSoftObjectProperty::DestroyValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		((FSoftObjectPtr*)Dest + Index)->~FSoftObjectPtr();
	}
}

void FSoftObjectProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		((FSoftObjectPtr*)Dest)[Index] = ((const FSoftObjectPtr*)Src)[Index];
	}
}

void FSoftObjectProperty::ClearValueInternal(void* Data) const
{
	((FSoftObjectPtr*)Data)->Reset();
}

const TCHAR* FSoftObjectProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Path;
	const TCHAR* After = ReadValueText(Buffer, Path);
	if (!After)
	{
		return nullptr;
	}
	FSoftObjectPtr& Ptr = *(FSoftObjectPtr*)Data;
	if (Path.IsEmpty() || Path == TEXT("None"))
	{
		Ptr.Reset();
	}
	else
	{
		Ptr = FSoftObjectPath(Path);
	}
	return After;
}
