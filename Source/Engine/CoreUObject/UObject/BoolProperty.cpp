/*
 * Reads, writes, saves and parses one reflected bool through FieldMask, which covers either a
 * whole native byte (0xff) or one bit of a byte shared with other members. The setters settle mask
 * and element size first; the value methods then go through GetPropertyValue and SetPropertyValue,
 * so both layouts share one path.
 */
#include "UObject/BoolProperty.h"

#include "Serialization/Archive.h"
#include "UObject/PropertyText.h"

#include <cstring>

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FBoolProperty)

FBoolProperty::FBoolProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags)
	: FProperty(InOwner, InName, InFlags)
{
	ElementSize = sizeof(bool);
}

void FBoolProperty::SetNativeBool()
{
	FieldMask = 0xff;
	ElementSize = sizeof(bool);
}

void FBoolProperty::SetBitfield(int32 ContainerSize, void (*SetBit)(void* Container))
{
	TArray<uint8> Buffer;
	Buffer.AddZeroed(ContainerSize);
	SetBit(Buffer.GetData());
	// The first non-zero byte gives both answers: a member at bit 2 of byte 5 leaves 0x04 in
	// Buffer[5], so the offset becomes 5 and the mask 0x04.
	for (int32 Index = 0; Index < ContainerSize; ++Index)
	{
		if (Buffer[Index])
		{
			SetOffset_Internal(Index);
			FieldMask = Buffer[Index];
			ElementSize = 1;
			return;
		}
	}
	checkf(false, TEXT("Bitfield %s sets no bit"), *GetName());
}

void FBoolProperty::SetPropertyValue(void* A, bool Value) const
{
	uint8* Byte = (uint8*)A;
	// A bitfield write must keep its neighbours: with mask 0x04, true turns 0x0B into 0x0F and
	// false turns 0x0F back into 0x0B.
	if (IsNativeBool())
	{
		*(bool*)A = Value;
		return;
	}
	*Byte = Value ? (uint8)(*Byte | FieldMask) : (uint8)(*Byte & ~FieldMask);
}

FString FBoolProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return IsNativeBool() ? TEXT("bool") : TEXT("uint8");
}

bool FBoolProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// A null B counts as false.
	return GetPropertyValue(A) == (B ? GetPropertyValue(B) : false);
}

void FBoolProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	// Archived as a whole byte of 0 or 1, so saved data does not depend on the bit's place.
	uint8 Byte = GetPropertyValue(Value) ? 1 : 0;
	Ar << Byte;
	if (Ar.IsLoading())
	{
		SetPropertyValue(Value, Byte != 0);
	}
}

void FBoolProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

void FBoolProperty::InitializeValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		SetPropertyValue((uint8*)Dest + Index * ElementSize, false);
	}
}

void FBoolProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	// Element by element, as a block copy would overwrite the other bits in a bitfield's byte.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		SetPropertyValue((uint8*)Dest + Index * ElementSize, GetPropertyValue((const uint8*)Src + Index * ElementSize));
	}
}

void FBoolProperty::ClearValueInternal(void* Data) const
{
	SetPropertyValue(Data, false);
}

const TCHAR* FBoolProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	const TCHAR* After = ReadToken(SkipWhitespace(Buffer), Token);
	if (Token == TEXT("true") || Token == TEXT("yes") || Token == TEXT("on") || Token == TEXT("1"))
	{
		SetPropertyValue(Data, true);
		return After;
	}
	if (Token == TEXT("false") || Token == TEXT("no") || Token == TEXT("off") || Token == TEXT("0"))
	{
		SetPropertyValue(Data, false);
		return After;
	}
	// An unknown word leaves Data untouched.
	return nullptr;
}
