/*
 * Handles enum properties by pairing an integer property, which reads and writes the stored value,
 * with the UEnum that gives its names. Archives and text use entry names where the enum is known
 * and fall back to the plain integer where it is not.
 */
#include "UObject/EnumProperty.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/NumericProperty.h"
#include "UObject/PropertyText.h"

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FEnumProperty)

FEnumProperty::FEnumProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags)
	: FProperty(InOwner, InName, InFlags)
{
}

FEnumProperty::~FEnumProperty()
{
	// The underlying property is owned here and goes with this one.
	delete UnderlyingProp;
}

UEnum* FEnumProperty::GetEnum() const
{
	// The enum is looked up by C++ type on first use; a miss is not cached, so the next call tries
	// again.
	if (!Enum && EnumType)
	{
		Enum = UE::CoreUObject::Private::FindEnumByType(*EnumType);
	}
	return Enum;
}

FString FEnumProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	UEnum* E = GetEnum();
	return E ? E->CppType : UnderlyingProp->GetCPPType();
}

bool FEnumProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const int64 Left = UnderlyingProp->GetSignedIntPropertyValue(A);
	// Without B the value is compared with zero, which is also what InitializeValueInternal
	// writes.
	const int64 Right = B ? UnderlyingProp->GetSignedIntPropertyValue(B) : 0;
	return Left == Right;
}

void FEnumProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	UEnum* E = GetEnum();
	// Network archives carry the integer itself, as does any archive when the enum is not
	// registered.
	if (!E || Ar.IsNetArchive())
	{
		UnderlyingProp->SerializeItem(Ar, Value, Defaults);
		return;
	}
	// By entry name, so reordered enumerations load back to the same entry.
	FName EntryName;
	if (Ar.IsSaving())
	{
		// A value that matches no entry is written as the name None.
		EntryName = E->GetNameByValue(UnderlyingProp->GetSignedIntPropertyValue(Value));
	}
	Ar << EntryName;
	if (Ar.IsLoading())
	{
		// An entry that no longer exists leaves the value as it was.
		const int32 Index = E->GetIndexByName(EntryName);
		if (Index != INDEX_NONE)
		{
			UnderlyingProp->SetIntPropertyValue(Value, E->GetValueByIndex(Index));
		}
	}
}

void FEnumProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	UEnum* E = GetEnum();
	const int64 Value = UnderlyingProp->GetSignedIntPropertyValue(PropertyValue);
	if (E && E->IsValidEnumValue(Value))
	{
		ValueStr += E->GetNameStringByValue(Value);
		return;
	}
	UnderlyingProp->ExportTextItem(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FEnumProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (UEnum* E = GetEnum())
	{
		FString Token;
		const TCHAR* After = ReadToken(SkipWhitespace(Buffer), Token);
		// Both "EFoo::Bar" and "Bar" are accepted.
		const int32 Index = E->GetIndexByNameString(Token);
		if (Index != INDEX_NONE)
		{
			UnderlyingProp->SetIntPropertyValue(Data, E->GetValueByIndex(Index));
			return After;
		}
		// A number is accepted only when it is one of the enum's values.
		int64 Number = 0;
		// Parsing starts over from Buffer into a scratch value, so Data stays unchanged if the
		// number is refused. The underlying property may fill only part of the eight bytes, which
		// is why Number is read back through that property and not directly.
		const TCHAR* NumberEnd = UnderlyingProp->ImportText(Buffer, &Number, PortFlags, OwnerObject, ErrorText);
		if (NumberEnd && E->IsValidEnumValue(UnderlyingProp->GetSignedIntPropertyValue(&Number)))
		{
			UnderlyingProp->SetIntPropertyValue(Data, UnderlyingProp->GetSignedIntPropertyValue(&Number));
			return NumberEnd;
		}
		return nullptr;
	}
	return UnderlyingProp->ImportText(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

bool FEnumProperty::SameType(const FProperty* Other) const
{
	const FEnumProperty* OtherEnum = CastField<FEnumProperty>(Other);
	// Two properties match only if both know their C++ enum type, the types are equal and the
	// element sizes agree.
	return OtherEnum && OtherEnum->ElementSize == ElementSize && OtherEnum->EnumType && EnumType && *OtherEnum->EnumType == *EnumType;
}

void FEnumProperty::InitializeValueInternal(void* Dest) const
{
	// Covers every element of a static array, ElementSize bytes apart.
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		UnderlyingProp->SetIntPropertyValue((uint8*)Dest + Index * ElementSize, (int64)0);
	}
}

void FEnumProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	// Count is in elements, not bytes; each one is read and written through the underlying
	// property.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		UnderlyingProp->SetIntPropertyValue((uint8*)Dest + Index * ElementSize, UnderlyingProp->GetSignedIntPropertyValue((const uint8*)Src + Index * ElementSize));
	}
}

void FEnumProperty::ClearValueInternal(void* Data) const
{
	// Zeroes the single element at Data, unlike InitializeValueInternal, which walks ArrayDim
	// elements.
	UnderlyingProp->SetIntPropertyValue(Data, (int64)0);
}
