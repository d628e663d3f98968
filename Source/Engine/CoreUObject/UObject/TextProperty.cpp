/*
 * Compares, exports and imports FText values through their strings, while archives stream the
 * FText itself whatever Defaults holds.
 */
#include "UObject/TextProperty.h"

#include "Serialization/Archive.h"
#include "UObject/PropertyText.h"

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FTextProperty)

bool FTextProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FString Left = GetPropertyValue(A).ToString();
	// A null B stands for empty text, so A equals it when its own string is empty.
	const FString Right = B ? GetPropertyValue(B).ToString() : FString();
	return Left.Equals(Right, ESearchCase::CaseSensitive);
}

void FTextProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	Ar << *(FText*)Value;
}

void FTextProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString Text = GetPropertyValue(PropertyValue).ToString();
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, Text);
	}
	else
	{
		ValueStr += Text;
	}
}

const TCHAR* FTextProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (!(PortFlags & PPF_Delimited))
	{
		*(FText*)Data = FText::FromString(FString(Buffer));
		// Undelimited text runs to the terminator, so commas or quotes in it belong to the value
		// and nothing is left to parse.
		return Buffer + FCString::Strlen(Buffer);
	}
	FString Value;
	const TCHAR* After = ReadValueText(Buffer, Value);
	// On failure Data keeps its old value and the caller gets null.
	if (After)
	{
		*(FText*)Data = FText::FromString(MoveTemp(Value));
	}
	return After;
}
