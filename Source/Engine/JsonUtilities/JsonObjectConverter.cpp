/*
 * Converts reflected structs to JSON and back by walking their properties and choosing a
 * conversion from each property's kind. Writing goes from UStructToJsonAttributes through
 * UPropertyToJsonValue to the Export helpers, which call back into the converter for elements and
 * nested structs; a null result at any depth travels up and ends as false. Reading mirrors this
 * from JsonAttributesToUStruct through JsonValueToUProperty to the Import helpers. Those write
 * straight into the caller's memory, so a failed read leaves the members converted before it
 * changed. No state is kept between calls, and the two flag masks are handed down unchanged so
 * that nested structs are filtered alike.
 */
#include "JsonObjectConverter.h"

#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Serialization/JsonWriter.h"
#include "UObject/UnrealType.h"

#include <cmath>
#include <new>

namespace
{
// Both masks are tested against one property, and the skip mask wins. With CheckFlags 1 and
// SkipFlags 2, a property carrying both bits passes the first test and is still dropped by the
// second. The struct walks are where this is asked; element, key and value properties of
// containers are converted without it.
bool IsFiltered(const FProperty* Property, int64 CheckFlags, int64 SkipFlags)
{
	// Zero needs its own test: no property has any flag of an empty mask, so without it the
	// default argument would filter out everything.
	if (CheckFlags != 0 && !Property->HasAnyPropertyFlags(static_cast<EPropertyFlags>(CheckFlags)))
	{
		return true;
	}
	return Property->HasAnyPropertyFlags(static_cast<EPropertyFlags>(SkipFlags));
}

// Storage for one value of a property, constructed and destroyed with it, for set elements and
// map keys that are read before they are added.
class FScopedPropertyValue
{
public:
	explicit FScopedPropertyValue(const FProperty* InProperty)
		: Property(InProperty)
		, Alignment(static_cast<std::align_val_t>(InProperty->GetMinAlignment() > 16 ? InProperty->GetMinAlignment() : 16))
	{
		// The alignment is at least 16 and is kept in a member because the aligned delete must be
		// given the same value as this new. A size of 0 still allocates one byte, so Data has an
		// address of its own.
		Data = ::operator new(static_cast<size_t>(Property->GetSize() > 0 ? Property->GetSize() : 1), Alignment);
		// The raw memory holds no object until this runs. The import code assigns to existing
		// values, and the destructor destroys one, so both depend on it.
		Property->InitializeValue(Data);
	}
	~FScopedPropertyValue()
	{
		Property->DestroyValue(Data);
		::operator delete(Data, Alignment);
	}
	// A copy would share Data, and the second destructor would destroy and free it again.
	FScopedPropertyValue(const FScopedPropertyValue&) = delete;
	FScopedPropertyValue& operator=(const FScopedPropertyValue&) = delete;

	void* Get() const { return Data; }

private:
	const FProperty* Property;
	std::align_val_t Alignment;
	void* Data = nullptr;
};

// Dates and guids travel as their text, as the engine writes them.
bool ExportTextStruct(const UScriptStruct* Struct, const void* Value, FString& OutText)
{
	// Structs are recognised by the identity of their descriptor, so a struct derived from one of
	// these types does not match here and takes the general path.
	if (Struct == TBaseStructure<FDateTime>::Get())
	{
		OutText = static_cast<const FDateTime*>(Value)->ToString();
		return true;
	}
	if (Struct == TBaseStructure<FGuid>::Get())
	{
		OutText = static_cast<const FGuid*>(Value)->ToString();
		return true;
	}
	// OutText is untouched here, and the caller goes on to the other ways of writing a struct.
	return false;
}

// Must name the same structs as ExportTextStruct and ImportTextStruct: a type written as text but
// absent here would not reach ImportTextStruct when it is read back.
bool IsTextStruct(const UScriptStruct* Struct)
{
	return Struct == TBaseStructure<FDateTime>::Get() || Struct == TBaseStructure<FGuid>::Get();
}

// Dates are read in ISO 8601 or in the engine's own form.
bool ImportTextStruct(const UScriptStruct* Struct, const FString& Text, void* OutValue)
{
	if (Struct == TBaseStructure<FDateTime>::Get())
	{
		FDateTime* DateTime = static_cast<FDateTime*>(OutValue);
		return FDateTime::ParseIso8601(*Text, *DateTime) || FDateTime::Parse(Text, *DateTime);
	}
	// Whatever is not a date is taken to be a guid, and the cast relies on that. Call this just
	// for structs that IsTextStruct accepts; a third text type needs its own branch before this
	// line.
	return FGuid::Parse(Text, *static_cast<FGuid*>(OutValue));
}

// Writing

TSharedPtr<FJsonValue> ExportStructValue(const FStructProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags)
{
	FString StructText;
	// Three forms are tried in order: the built-in text types, the struct's own text export, then
	// an object with a member per property. A struct whose own export returns false still gets the
	// object form.
	if (ExportTextStruct(Property->Struct, Value, StructText))
	{
		return MakeShared<FJsonValueString>(StructText);
	}
	const FCppStructOps* Ops = Property->Struct->GetCppStructOps();
	if (Ops != nullptr && Ops->ExportTextItem != nullptr)
	{
		FString Text;
		if (Ops->ExportTextItem(Text, Value, nullptr, nullptr, PPF_None))
		{
			return MakeShared<FJsonValueString>(Text);
		}
	}
	TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	if (!FJsonObjectConverter::UStructToJsonObject(Property->Struct, Value, Object, CheckFlags, SkipFlags))
	{
		// Null is the failure signal of the writing side. It is distinct from a JSON null, which
		// would be a valid pointer.
		return nullptr;
	}
	return MakeShared<FJsonValueObject>(Object);
}

TSharedPtr<FJsonValue> ExportNumericValue(const FNumericProperty* Property, const void* Value)
{
	// An integer property tied to an enum is written by entry name, so this test must come before
	// the plain number cases.
	if (UEnum* Enum = Property->GetIntPropertyEnum())
	{
		return MakeShared<FJsonValueString>(Enum->GetNameStringByValue(Property->GetSignedIntPropertyValue(Value)));
	}
	if (Property->IsFloatingPoint())
	{
		return MakeShared<FJsonValueNumber>(Property->GetFloatingPointPropertyValue(Value));
	}
	// Signed and unsigned values are fetched separately because one 64-bit pattern means different
	// numbers: all bits set is -1 signed and 18446744073709551615 unsigned.
	if (Property->IsSigned())
	{
		return MakeShared<FJsonValueNumber>(Property->GetSignedIntPropertyValue(Value));
	}
	return MakeShared<FJsonValueNumber>(Property->GetUnsignedIntPropertyValue(Value));
}

// Elements go back through UPropertyToJsonValue, so arrays of structs or of other containers nest
// to any depth. One element that cannot be written fails the whole array instead of leaving a gap
// that would shift the later indices.
TSharedPtr<FJsonValue> ExportArrayValue(const FArrayProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags)
{
	FScriptArrayHelper Helper(Property, Value);
	TArray<TSharedPtr<FJsonValue>> Elements;
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		TSharedPtr<FJsonValue> Element = FJsonObjectConverter::UPropertyToJsonValue(Property->Inner, Helper.GetRawPtr(Index), CheckFlags, SkipFlags);
		if (!Element.IsValid())
		{
			return nullptr;
		}
		Elements.Add(Element);
	}
	return MakeShared<FJsonValueArray>(MoveTemp(Elements));
}

// Written in the helper's index order, with the same all-or-nothing rule as arrays. JSON has no
// set, so the array form is told apart on reading by the property's type alone.
TSharedPtr<FJsonValue> ExportSetValue(const FSetProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags)
{
	FScriptSetHelper Helper(Property, Value);
	TArray<TSharedPtr<FJsonValue>> Elements;
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		TSharedPtr<FJsonValue> Element = FJsonObjectConverter::UPropertyToJsonValue(Property->ElementProp, Helper.GetElementPtr(Index), CheckFlags, SkipFlags);
		if (!Element.IsValid())
		{
			return nullptr;
		}
		Elements.Add(Element);
	}
	return MakeShared<FJsonValueArray>(MoveTemp(Elements));
}

// The key is first converted like any other value and then turned into text, because JSON member
// names are strings. An integer key 7 becomes the name "7". A guid key works since it is already
// exported as text.
TSharedPtr<FJsonValue> ExportMapValue(const FMapProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags)
{
	FScriptMapHelper Helper(Property, Value);
	TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		TSharedPtr<FJsonValue> Key = FJsonObjectConverter::UPropertyToJsonValue(Property->KeyProp, Helper.GetKeyPtr(Index), CheckFlags, SkipFlags);
		TSharedPtr<FJsonValue> Element = FJsonObjectConverter::UPropertyToJsonValue(Property->ValueProp, Helper.GetValuePtr(Index), CheckFlags, SkipFlags);
		FString KeyText;
		// A key that became an object or an array has no single text to serve as a name, so the
		// map cannot be written. This is one way a struct conversion can fail even with valid
		// pointers.
		if (!Key.IsValid() || !Element.IsValid() || Key->Type == EJson::Object || Key->Type == EJson::Array || !Key->TryGetString(KeyText))
		{
			return nullptr;
		}
		Object->SetField(KeyText, Element);
	}
	return MakeShared<FJsonValueObject>(Object);
}

// Converts one element and ignores ArrayDim; UPropertyToJsonValue deals with fixed-size arrays
// before coming here. The first cast that succeeds decides the form, and kinds without a branch
// fall to the text export at the end.
TSharedPtr<FJsonValue> ExportSingleValue(FProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags)
{
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		const int64 Number = EnumProperty->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value);
		UEnum* Enum = EnumProperty->GetEnum();
		return Enum != nullptr ? TSharedPtr<FJsonValue>(MakeShared<FJsonValueString>(Enum->GetNameStringByValue(Number))) : TSharedPtr<FJsonValue>(MakeShared<FJsonValueNumber>(Number));
	}
	if (const FNumericProperty* NumericProperty = CastField<FNumericProperty>(Property))
	{
		return ExportNumericValue(NumericProperty, Value);
	}
	if (const FBoolProperty* BoolProperty = CastField<FBoolProperty>(Property))
	{
		return MakeShared<FJsonValueBoolean>(BoolProperty->GetPropertyValue(Value));
	}
	if (const FStrProperty* StrProperty = CastField<FStrProperty>(Property))
	{
		return MakeShared<FJsonValueString>(StrProperty->GetPropertyValue(Value));
	}
	if (const FTextProperty* TextProperty = CastField<FTextProperty>(Property))
	{
		// Just the display string is written. Reading builds a new text from that string, so a
		// localisation key does not survive the round trip.
		return MakeShared<FJsonValueString>(TextProperty->GetPropertyValue(Value).ToString());
	}
	if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
	{
		return ExportArrayValue(ArrayProperty, Value, CheckFlags, SkipFlags);
	}
	if (const FSetProperty* SetProperty = CastField<FSetProperty>(Property))
	{
		return ExportSetValue(SetProperty, Value, CheckFlags, SkipFlags);
	}
	if (const FMapProperty* MapProperty = CastField<FMapProperty>(Property))
	{
		return ExportMapValue(MapProperty, Value, CheckFlags, SkipFlags);
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		return ExportStructValue(StructProperty, Value, CheckFlags, SkipFlags);
	}
	// Names, object references and the rest travel in their text form.
	FString Text;
	Property->ExportTextItem(Text, Value, nullptr, nullptr, PPF_None);
	return MakeShared<FJsonValueString>(Text);
}

// Reading

// The inclusive range of an integer property, from its width and sign.
void IntegerRange(const FNumericProperty* Property, int64& OutMin, uint64& OutMax)
{
	const int32 Bits = Property->ElementSize * 8;
	if (Property->IsSigned())
	{
		// Shifting a 64-bit value by 64 is undefined, so full-width types take the constants.
		// Narrower ones are computed: 8 signed bits give -(1 << 7) = -128 up to (1 << 7) - 1 =
		// 127, and 16 unsigned bits give 0 to 65535.
		OutMin = Bits >= 64 ? MIN_int64 : -(int64(1) << (Bits - 1));
		OutMax = Bits >= 64 ? uint64(MAX_int64) : (uint64(1) << (Bits - 1)) - 1;
	}
	else
	{
		OutMin = 0;
		OutMax = Bits >= 64 ? MAX_uint64 : (uint64(1) << Bits) - 1;
	}
}

// Takes sign and magnitude apart so that one function covers the span from the lowest int64 to the
// highest uint64, which no single integer type here holds. The property is written after the range
// test passes, so a refused number leaves it as it was.
bool SetInteger(const FNumericProperty* Property, void* OutValue, bool bNegative, uint64 Magnitude)
{
	int64 Min = 0;
	uint64 Max = 0;
	IntegerRange(Property, Min, Max);
	// A negative zero counts as plain zero, which lets unsigned properties accept it.
	if (bNegative && Magnitude != 0)
	{
		// Min is 0 for unsigned properties, which take no negatives. Otherwise the largest
		// magnitude is -Min, computed in a way that cannot overflow for the lowest int64. For
		// int8, -(-128 + 1) + 1 = 128, so -128 passes and -129 fails.
		if (Min == 0 || Magnitude > uint64(-(Min + 1)) + 1)
		{
			return false;
		}
		// Negating in unsigned arithmetic is defined for a magnitude of 2^63 as well, where
		// negating the signed value would overflow.
		Property->SetIntPropertyValue(OutValue, static_cast<int64>(uint64(0) - Magnitude));
		return true;
	}
	if (Magnitude > Max)
	{
		return false;
	}
	Property->SetIntPropertyValue(OutValue, Magnitude);
	return true;
}

// Exact integers, integral doubles and integer text (kept exact beyond 2^53, as the engine
// reads 64-bit ids from strings); anything fractional or out of range fails.
bool ImportInteger(const FNumericProperty* Property, const FJsonValue& Value, void* OutValue)
{
	int64 Signed = 0;
	uint64 Unsigned = 0;
	if (Value.Type == EJson::Number)
	{
		// The exact forms come before the double, which cannot tell neighbouring integers apart
		// above 2^53: 9007199254740993 would become 9007199254740992.
		if (Value.TryGetExactInteger(Signed))
		{
			return SetInteger(Property, OutValue, Signed < 0, Signed < 0 ? uint64(0) - uint64(Signed) : uint64(Signed));
		}
		if (Value.TryGetExactUnsigned(Unsigned))
		{
			return SetInteger(Property, OutValue, false, Unsigned);
		}
		const double Double = Value.AsNumber();
		// The limit is 2^64, the first value too large for the cast below, which would be
		// undefined there. 3.0 passes and 3.5 does not; infinities and NaN are refused first. The
		// property's own range is checked afterwards in SetInteger.
		if (!std::isfinite(Double) || std::trunc(Double) != Double || std::fabs(Double) >= 18446744073709551616.0)
		{
			return false;
		}
		return SetInteger(Property, OutValue, Double < 0.0, static_cast<uint64>(std::fabs(Double)));
	}
	if (Value.Type == EJson::String)
	{
		const FString Text = Value.AsString();
		if (LexTryParseString(Signed, *Text))
		{
			return SetInteger(Property, OutValue, Signed < 0, Signed < 0 ? uint64(0) - uint64(Signed) : uint64(Signed));
		}
		// Reached when the signed parse refuses the text, which leaves room for ids above the
		// int64 maximum.
		return LexTryParseString(Unsigned, *Text) && SetInteger(Property, OutValue, false, Unsigned);
	}
	return false;
}

// OutNumber is assigned on success alone. The lookup yields an index, which differs from the value
// when an enum has gaps or explicit numbers, hence the second step.
bool ImportEnumName(UEnum* Enum, const FString& Name, int64& OutNumber)
{
	const int32 Index = Enum->GetIndexByNameString(Name);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	OutNumber = Enum->GetValueByIndex(Index);
	return true;
}

// Text is looked up as an entry name and never parsed as a number, so "3" fails unless an entry
// has that name. A JSON number is range-checked against the underlying integer but not against the
// enum's entries. Text without an enum to search fails.
bool ImportEnum(UEnum* Enum, const FNumericProperty* Underlying, const FJsonValue& Value, void* OutValue)
{
	if (Value.Type == EJson::String && Enum != nullptr)
	{
		int64 Number = 0;
		if (!ImportEnumName(Enum, Value.AsString(), Number))
		{
			return false;
		}
		Underlying->SetIntPropertyValue(OutValue, Number);
		return true;
	}
	return Value.Type == EJson::Number && ImportInteger(Underlying, Value, OutValue);
}

bool ImportNumeric(const FNumericProperty* Property, const FJsonValue& Value, void* OutValue)
{
	if (UEnum* Enum = Property->GetIntPropertyEnum())
	{
		return ImportEnum(Enum, Property, Value, OutValue);
	}
	if (Property->IsInteger())
	{
		return ImportInteger(Property, Value, OutValue);
	}
	double Number = 0.0;
	// The kind is tested before TryGetNumber so that a boolean cannot turn into a number. Text is
	// allowed, which map keys with floating-point types need.
	if ((Value.Type != EJson::Number && Value.Type != EJson::String) || !Value.TryGetNumber(Number))
	{
		return false;
	}
	Property->SetFloatingPointPropertyValue(OutValue, Number);
	return true;
}

bool ImportArray(const FArrayProperty* Property, const FJsonValue& Value, void* OutValue, int64 CheckFlags, int64 SkipFlags)
{
	const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
	if (Value.Type != EJson::Array || !Value.TryGetArray(Elements))
	{
		return false;
	}
	FScriptArrayHelper Helper(Property, OutValue);
	// Old contents are dropped and the full count is created up front, so each element exists
	// before it is read. A null element therefore keeps its default value and still takes up its
	// index: [1,null,3] gives three elements.
	Helper.EmptyValues(Elements->Num());
	Helper.AddValues(Elements->Num());
	for (int32 Index = 0; Index < Elements->Num(); ++Index)
	{
		if (!FJsonObjectConverter::JsonValueToUProperty((*Elements)[Index], Property->Inner, Helper.GetRawPtr(Index), CheckFlags, SkipFlags))
		{
			return false;
		}
	}
	return true;
}

bool ImportSet(const FSetProperty* Property, const FJsonValue& Value, void* OutValue, int64 CheckFlags, int64 SkipFlags)
{
	const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
	if (Value.Type != EJson::Array || !Value.TryGetArray(Elements))
	{
		return false;
	}
	FScriptSetHelper Helper(Property, OutValue);
	Helper.EmptyElements();
	for (const TSharedPtr<FJsonValue>& Element : *Elements)
	{
		// Each element is read into a fresh value first, because a set places an element by its
		// hash; changing it after insertion would leave it in the wrong place. A null element adds
		// a default value.
		FScopedPropertyValue Item(Property->ElementProp);
		if (!FJsonObjectConverter::JsonValueToUProperty(Element, Property->ElementProp, Item.Get(), CheckFlags, SkipFlags))
		{
			return false;
		}
		Helper.AddElement(Item.Get());
	}
	return true;
}

// A JSON key is text whatever the key's type, so numbers and enums are wrapped as JSON strings to
// go through the same checks as ordinary values. For an int8 key, "127" is accepted and "128"
// fails the range test.
bool ImportMapKey(FProperty* KeyProperty, const FString& KeyText, void* OutKey)
{
	if (const FStrProperty* StrProperty = CastField<FStrProperty>(KeyProperty))
	{
		StrProperty->SetPropertyValue(OutKey, KeyText);
		return true;
	}
	if (const FNumericProperty* NumericProperty = CastField<FNumericProperty>(KeyProperty))
	{
		return ImportNumeric(NumericProperty, FJsonValueString(KeyText), OutKey);
	}
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(KeyProperty))
	{
		return ImportEnum(EnumProperty->GetEnum(), EnumProperty->GetUnderlyingProperty(), FJsonValueString(KeyText), OutKey);
	}
	const TCHAR* End = KeyProperty->ImportText(*KeyText, OutKey, PPF_None);
	// The whole key must be consumed; a parse that stops early would let keys with different
	// endings become the same one.
	return End != nullptr && *End == '\0';
}

bool ImportMap(const FMapProperty* Property, const FJsonValue& Value, void* OutValue, int64 CheckFlags, int64 SkipFlags)
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (Value.Type != EJson::Object || !Value.TryGetObject(Object) || !Object->IsValid())
	{
		return false;
	}
	FScriptMapHelper Helper(Property, OutValue);
	Helper.EmptyValues();
	for (const auto& Pair : (*Object)->Values)
	{
		FScopedPropertyValue Key(Property->KeyProp);
		if (!ImportMapKey(Property->KeyProp, Pair.Key, Key.Get()))
		{
			return false;
		}
		// The entry is created before its value is read, so a null value leaves the key present
		// with a default. Names that parse to the same key, such as "1" and "+1" if both are
		// accepted, share one entry.
		uint8* Element = Helper.FindOrAdd(Key.Get());
		if (Element == nullptr || !FJsonObjectConverter::JsonValueToUProperty(Pair.Value, Property->ValueProp, Element, CheckFlags, SkipFlags))
		{
			return false;
		}
	}
	return true;
}

bool ImportStruct(const FStructProperty* Property, const FJsonValue& Value, void* OutValue, int64 CheckFlags, int64 SkipFlags)
{
	// An object is always read member by member, even for dates and guids; their text form applies
	// when the JSON value is a string.
	if (Value.Type == EJson::Object)
	{
		const TSharedPtr<FJsonObject>& Object = Value.AsObject();
		return Object.IsValid() && FJsonObjectConverter::JsonObjectToUStruct(Object.ToSharedRef(), Property->Struct, OutValue, CheckFlags, SkipFlags);
	}
	if (Value.Type != EJson::String)
	{
		return false;
	}
	const FString Text = Value.AsString();
	// Checked before the struct's own import so that dates get both of the forms ImportTextStruct
	// accepts.
	if (IsTextStruct(Property->Struct))
	{
		return ImportTextStruct(Property->Struct, Text, OutValue);
	}
	const FCppStructOps* Ops = Property->Struct->GetCppStructOps();
	if (Ops != nullptr && Ops->ImportTextItem != nullptr)
	{
		const TCHAR* Buffer = *Text;
		// The import moves Buffer past what it read. Anything left before the terminator means the
		// text was not wholly understood, and the read fails.
		return Ops->ImportTextItem(Buffer, OutValue, PPF_None, nullptr, nullptr) && *Buffer == '\0';
	}
	return false;
}

bool ImportText(FProperty* Property, const FJsonValue& Value, void* OutValue)
{
	if (Value.Type != EJson::String)
	{
		return false;
	}
	const FString Text = Value.AsString();
	return Property->ImportText(*Text, OutValue, PPF_None) != nullptr;
}

// The value must be present and not null, since the callers treat null as "keep" before coming
// here. Kinds are strict for booleans and strings: 1 or "true" does not set a bool, and 5 does not
// set a string.
bool ImportSingleValue(FProperty* Property, const FJsonValue& Value, void* OutValue, int64 CheckFlags, int64 SkipFlags)
{
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		return ImportEnum(EnumProperty->GetEnum(), EnumProperty->GetUnderlyingProperty(), Value, OutValue);
	}
	if (const FNumericProperty* NumericProperty = CastField<FNumericProperty>(Property))
	{
		return ImportNumeric(NumericProperty, Value, OutValue);
	}
	if (const FBoolProperty* BoolProperty = CastField<FBoolProperty>(Property))
	{
		if (Value.Type != EJson::Boolean)
		{
			return false;
		}
		BoolProperty->SetPropertyValue(OutValue, Value.AsBool());
		return true;
	}
	if (const FStrProperty* StrProperty = CastField<FStrProperty>(Property))
	{
		if (Value.Type != EJson::String)
		{
			return false;
		}
		StrProperty->SetPropertyValue(OutValue, Value.AsString());
		return true;
	}
	if (const FTextProperty* TextProperty = CastField<FTextProperty>(Property))
	{
		if (Value.Type != EJson::String)
		{
			return false;
		}
		TextProperty->SetPropertyValue(OutValue, FText::FromString(Value.AsString()));
		return true;
	}
	if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
	{
		return ImportArray(ArrayProperty, Value, OutValue, CheckFlags, SkipFlags);
	}
	if (const FSetProperty* SetProperty = CastField<FSetProperty>(Property))
	{
		return ImportSet(SetProperty, Value, OutValue, CheckFlags, SkipFlags);
	}
	if (const FMapProperty* MapProperty = CastField<FMapProperty>(Property))
	{
		return ImportMap(MapProperty, Value, OutValue, CheckFlags, SkipFlags);
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		return ImportStruct(StructProperty, Value, OutValue, CheckFlags, SkipFlags);
	}
	return ImportText(Property, Value, OutValue);
}
}

FString FJsonObjectConverter::StandardizeCase(const FString& StringIn)
{
	FString Fixed = StringIn;
	if (!Fixed.IsEmpty())
	{
		// Indexing needs the emptiness test above. Lower-casing comes before the replacement, so
		// "PlayerID" gives "playerId", while a bare "ID" is already "iD" by then and stays so.
		Fixed[0] = FChar::ToLower(Fixed[0]);
	}
	Fixed.ReplaceInline(TEXT("ID"), TEXT("Id"), ESearchCase::CaseSensitive);
	return Fixed;
}

// A fixed-size C array member becomes a JSON array of its elements.
TSharedPtr<FJsonValue> FJsonObjectConverter::UPropertyToJsonValue(FProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags)
{
	if (Property == nullptr || Value == nullptr)
	{
		return nullptr;
	}
	if (Property->ArrayDim == 1)
	{
		return ExportSingleValue(Property, Value, CheckFlags, SkipFlags);
	}
	TArray<TSharedPtr<FJsonValue>> Elements;
	for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
	{
		// Elements lie ElementSize bytes apart: for int32[3] the offsets are 0, 4 and 8.
		// ExportSingleValue is called directly, because UPropertyToJsonValue would see the same
		// ArrayDim again and recurse without end.
		TSharedPtr<FJsonValue> Element = ExportSingleValue(Property, static_cast<const uint8*>(Value) + Index * Property->ElementSize, CheckFlags, SkipFlags);
		if (!Element.IsValid())
		{
			return nullptr;
		}
		Elements.Add(Element);
	}
	return MakeShared<FJsonValueArray>(MoveTemp(Elements));
}

bool FJsonObjectConverter::UStructToJsonAttributes(const UStruct* StructDefinition, const void* Struct, TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes, int64 CheckFlags, int64 SkipFlags)
{
	if (StructDefinition == nullptr || Struct == nullptr)
	{
		return false;
	}
	// The iterator includes inherited properties by default, so members of base structs land in
	// the same flat map.
	for (TFieldIterator<FProperty> It(StructDefinition); It; ++It)
	{
		FProperty* Property = *It;
		if (IsFiltered(Property, CheckFlags, SkipFlags))
		{
			continue;
		}
		TSharedPtr<FJsonValue> Value = UPropertyToJsonValue(Property, Property->ContainerPtrToValuePtr<uint8>(Struct), CheckFlags, SkipFlags);
		if (!Value.IsValid())
		{
			// Members added so far stay in the output map, so callers should disregard it after
			// false.
			return false;
		}
		OutJsonAttributes.Add(StandardizeCase(Property->GetName()), Value);
	}
	return true;
}

bool FJsonObjectConverter::UStructToJsonObject(const UStruct* StructDefinition, const void* Struct, TSharedRef<FJsonObject> OutJsonObject, int64 CheckFlags, int64 SkipFlags)
{
	return UStructToJsonAttributes(StructDefinition, Struct, OutJsonObject->Values, CheckFlags, SkipFlags);
}

bool FJsonObjectConverter::UStructToJsonObjectString(const UStruct* StructDefinition, const void* Struct, FString& OutJsonString, int64 CheckFlags, int64 SkipFlags, int32 Indent, bool bPrettyPrint)
{
	TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	// The struct is converted in full before a writer is created, so a conversion that fails
	// leaves OutJsonString untouched.
	if (!UStructToJsonObject(StructDefinition, Struct, Object, CheckFlags, SkipFlags))
	{
		return false;
	}
	if (bPrettyPrint)
	{
		return FJsonSerializer::Serialize(Object, TJsonWriterFactory<>::Create(&OutJsonString, Indent));
	}
	return FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&OutJsonString, Indent));
}

// Null leaves the value as it is, wherever it stands.
bool FJsonObjectConverter::JsonValueToUProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* OutValue, int64 CheckFlags, int64 SkipFlags)
{
	if (Property == nullptr || OutValue == nullptr)
	{
		return false;
	}
	// Success without a write lets the caller's defaults stand. Array, set and map readers rely on
	// this too: their new elements keep the value they were constructed with.
	if (!JsonValue.IsValid() || JsonValue->IsNull())
	{
		return true;
	}
	if (Property->ArrayDim == 1)
	{
		return ImportSingleValue(Property, *JsonValue, OutValue, CheckFlags, SkipFlags);
	}
	const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
	// Fewer elements than slots is allowed, and more is an error. For int32[3], [5,null] sets slot
	// 0 and leaves slots 1 and 2 as they were.
	if (JsonValue->Type != EJson::Array || !JsonValue->TryGetArray(Elements) || Elements->Num() > Property->ArrayDim)
	{
		return false;
	}
	for (int32 Index = 0; Index < Elements->Num(); ++Index)
	{
		const TSharedPtr<FJsonValue>& Element = (*Elements)[Index];
		if (Element.IsValid() && !Element->IsNull() && !ImportSingleValue(Property, *Element, static_cast<uint8*>(OutValue) + Index * Property->ElementSize, CheckFlags, SkipFlags))
		{
			return false;
		}
	}
	return true;
}

// The struct's properties drive the walk, so JSON members without a matching property are ignored.
bool FJsonObjectConverter::JsonAttributesToUStruct(const TMap<FString, TSharedPtr<FJsonValue>>& JsonAttributes, const UStruct* StructDefinition, void* OutStruct, int64 CheckFlags, int64 SkipFlags)
{
	if (StructDefinition == nullptr || OutStruct == nullptr)
	{
		return false;
	}
	for (TFieldIterator<FProperty> It(StructDefinition); It; ++It)
	{
		FProperty* Property = *It;
		if (IsFiltered(Property, CheckFlags, SkipFlags))
		{
			continue;
		}
		// FString map keys compare without case, which is how "playerId", written by
		// StandardizeCase, finds the property PlayerID again.
		const TSharedPtr<FJsonValue>* Value = JsonAttributes.Find(Property->GetName());
		if (Value != nullptr && !JsonValueToUProperty(*Value, Property, Property->ContainerPtrToValuePtr<uint8>(OutStruct), CheckFlags, SkipFlags))
		{
			return false;
		}
	}
	return true;
}

bool FJsonObjectConverter::JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, const UStruct* StructDefinition, void* OutStruct, int64 CheckFlags, int64 SkipFlags)
{
	return JsonAttributesToUStruct(JsonObject->Values, StructDefinition, OutStruct, CheckFlags, SkipFlags);
}

bool FJsonObjectConverter::JsonObjectStringToUStruct(const FString& JsonString, const UStruct* StructDefinition, void* OutStruct, int64 CheckFlags, int64 SkipFlags)
{
	TSharedPtr<FJsonObject> Object;
	// Malformed text is refused before OutStruct is touched.
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(JsonString), Object) || !Object.IsValid())
	{
		return false;
	}
	return JsonObjectToUStruct(Object.ToSharedRef(), StructDefinition, OutStruct, CheckFlags, SkipFlags);
}
