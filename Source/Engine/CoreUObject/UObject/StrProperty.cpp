#include "UObject/StrProperty.h"

#include "Serialization/Archive.h"
#include "UObject/PropertyText.h"

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FStrProperty)

bool FStrProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Case matters: a change of case is a change of value for saves and replication.
	return GetPropertyValue(A).Equals(B ? GetPropertyValue(B) : FString(), ESearchCase::CaseSensitive);
}

void FStrProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	Ar << *(FString*)Value;
}

void FStrProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, GetPropertyValue(PropertyValue));
	}
	else
	{
		ValueStr += GetPropertyValue(PropertyValue);
	}
}

const TCHAR* FStrProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (!(PortFlags & PPF_Delimited))
	{
		*(FString*)Data = Buffer;
		return Buffer + FCString::Strlen(Buffer);
	}
	FString Value;
	const TCHAR* After = ReadValueText(Buffer, Value);
	if (After)
	{
		*(FString*)Data = MoveTemp(Value);
	}
	return After;
}
