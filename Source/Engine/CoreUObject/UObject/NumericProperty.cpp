/*
 * Holds the text conversion shared by the numeric properties and the enum handling of
 * FByteProperty. The import helpers return the first unread character, or null on failure without
 * touching their output, and the typed template in the header does the range check for narrower
 * types. FByteProperty tries enum entry names first and falls back to plain numbers.
 */
#include "UObject/NumericProperty.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/PropertyText.h"

#include <cerrno>
#include <cstdlib>

using namespace UE::CoreUObject::PropertyText;

IMPLEMENT_FIELD(FNumericProperty)
IMPLEMENT_FIELD(FInt8Property)
IMPLEMENT_FIELD(FInt16Property)
IMPLEMENT_FIELD(FIntProperty)
IMPLEMENT_FIELD(FInt64Property)
IMPLEMENT_FIELD(FUInt16Property)
IMPLEMENT_FIELD(FUInt32Property)
IMPLEMENT_FIELD(FUInt64Property)
IMPLEMENT_FIELD(FFloatProperty)
IMPLEMENT_FIELD(FDoubleProperty)
IMPLEMENT_FIELD(FByteProperty)

FString FNumericProperty::GetNumericPropertyValueToString(const void* Data) const
{
	FString Result;
	// Floating point is tested first because floating types also report themselves as signed.
	if (IsFloatingPoint())
	{
		ExportFloat(Result, GetFloatingPointPropertyValue(Data));
	}
	else if (IsSigned())
	{
		ExportInteger(Result, GetSignedIntPropertyValue(Data));
	}
	else
	{
		ExportUnsigned(Result, GetUnsignedIntPropertyValue(Data));
	}
	return Result;
}

void FNumericProperty::SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const
{
	// The result of ImportText is dropped, so a caller is not told when the text could not be
	// parsed.
	ImportText(Value, Data, PPF_None);
}

void FNumericProperty::ExportInteger(FString& ValueStr, int64 Value)
{
	ValueStr += FString::Printf(TEXT("%lld"), Value);
}

void FNumericProperty::ExportUnsigned(FString& ValueStr, uint64 Value)
{
	ValueStr += FString::Printf(TEXT("%llu"), Value);
}

void FNumericProperty::ExportFloat(FString& ValueStr, double Value)
{
	// %f writes six decimals, so 0.1234567 becomes 0.123457.
	ValueStr += FString::Printf(TEXT("%f"), Value);
}

const TCHAR* FNumericProperty::ImportInteger(const TCHAR* Buffer, int64& OutValue)
{
	Buffer = SkipWhitespace(Buffer);
	char* End = nullptr;
	// strtoll sets errno on overflow but never resets it, so an old ERANGE would reject a good
	// number.
	errno = 0;
	// Base 0 picks the base from the prefix: 0x10 is 16, 010 is 8 and 10 is ten.
	const long long Value = std::strtoll(Buffer, &End, 0);
	if (End == Buffer || errno == ERANGE)
	{
		return nullptr;
	}
	OutValue = Value;
	return End;
}

const TCHAR* FNumericProperty::ImportUnsigned(const TCHAR* Buffer, uint64& OutValue)
{
	Buffer = SkipWhitespace(Buffer);
	// strtoull accepts a minus sign and wraps the result, turning -1 into the largest value, so it
	// is refused first.
	if (*Buffer == TEXT('-'))
	{
		return nullptr;
	}
	char* End = nullptr;
	errno = 0;
	const unsigned long long Value = std::strtoull(Buffer, &End, 0);
	if (End == Buffer || errno == ERANGE)
	{
		return nullptr;
	}
	OutValue = Value;
	return End;
}

const TCHAR* FNumericProperty::ImportFloat(const TCHAR* Buffer, double& OutValue)
{
	Buffer = SkipWhitespace(Buffer);
	char* End = nullptr;
	const double Value = std::strtod(Buffer, &End);
	if (End == Buffer)
	{
		return nullptr;
	}
	// Accept the "1.5f" spelling of code defaults.
	if (*End == TEXT('f') || *End == TEXT('F'))
	{
		++End;
	}
	OutValue = Value;
	return End;
}

UEnum* FByteProperty::GetEnum() const
{
	// Resolved on first need and cached. If the type is not found yet, Enum stays null and the
	// next call tries again.
	if (!Enum && EnumType)
	{
		Enum = UE::CoreUObject::Private::FindEnumByType(*EnumType);
	}
	return Enum;
}

FString FByteProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (UEnum* E = GetEnum())
	{
		return FString::Printf(TEXT("TEnumAsByte<%s>"), *E->CppType);
	}
	return TEXT("uint8");
}

void FByteProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	UEnum* E = GetEnum();
	// Plain bytes and network archives use the raw number.
	if (!E || Ar.IsNetArchive())
	{
		Ar << *(uint8*)Value;
		return;
	}
	// By entry name, so reordered enumerations load back to the same entry.
	FName EntryName;
	if (Ar.IsSaving())
	{
		EntryName = E->GetNameByValue(*(uint8*)Value);
	}
	Ar << EntryName;
	if (Ar.IsLoading())
	{
		// An entry that no longer exists leaves the value as it was.
		const int64 Loaded = E->GetValueByName(EntryName);
		if (Loaded != INDEX_NONE)
		{
			*(uint8*)Value = (uint8)Loaded;
		}
	}
}

void FByteProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	UEnum* E = GetEnum();
	// A value that matches no entry is written as a number instead.
	if (E && E->IsValidEnumValue(*(const uint8*)PropertyValue))
	{
		ValueStr += E->GetNameStringByValue(*(const uint8*)PropertyValue);
		return;
	}
	TProperty_Numeric<uint8>::ExportTextItem(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FByteProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (UEnum* E = GetEnum())
	{
		FString Token;
		const TCHAR* After = ReadToken(SkipWhitespace(Buffer), Token);
		const int64 Value = E->GetValueByNameString(Token);
		// Text that names no entry, such as 3, is parsed again from the start as a number.
		if (Value != INDEX_NONE)
		{
			*(uint8*)Data = (uint8)Value;
			return After;
		}
	}
	return TProperty_Numeric<uint8>::ImportTextInternal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

bool FByteProperty::SameType(const FProperty* Other) const
{
	const FByteProperty* OtherByte = CastField<FByteProperty>(Other);
	// Two bytes without an enum both yield null here and so count as the same type.
	return OtherByte && OtherByte->GetEnum() == GetEnum();
}
