/*
 * Compares, serializes and converts name values to and from text, quoting them when they are part
 * of a larger text.
 */
#include "UObject/NameProperty.h"

#include "Serialization/Archive.h"
#include "UObject/PropertyText.h"

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FNameProperty)

bool FNameProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// A null B is compared as a default FName.
	return GetPropertyValue(A) == (B ? GetPropertyValue(B) : FName());
}

void FNameProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	Ar << *(FName*)Value;
}

void FNameProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString Text = GetPropertyValue(PropertyValue).ToString();
	if (PortFlags & PPF_Delimited)
	{
		// Quotes keep a comma or bracket inside the name from ending it early.
		AppendQuoted(ValueStr, Text);
	}
	else
	{
		ValueStr += Text;
	}
}

const TCHAR* FNameProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (!(PortFlags & PPF_Delimited))
	{
		*(FName*)Data = FName(Buffer);
		// Undelimited text is taken whole as the name, so the returned pointer is at the
		// terminator.
		return Buffer + FCString::Strlen(Buffer);
	}
	FString Value;
	const TCHAR* After = ReadValueText(Buffer, Value);
	if (After)
	{
		*(FName*)Data = FName(*Value);
	}
	return After;
}
