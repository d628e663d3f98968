/*
 * Implements the conversions, comparison and storage of JSON values. Each concrete class overrides
 * the Try accessors it can satisfy, and the base class builds the As accessors and the narrower
 * number types on those. Integer reads prefer the exact 64-bit form a number may carry and fall
 * back to its double. CompareEqual walks arrays and objects recursively and compares without
 * converting between kinds.
 */
#include "Dom/JsonValue.h"

#include "Dom/JsonObject.h"
#include "Private/JsonNumberText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Targets for the references AsArray and AsObject return when the value is of another kind.
const TArray<TSharedPtr<FJsonValue>> EmptyArray;
const TSharedPtr<FJsonObject> NullObject;

template <typename T>
bool InRange(int64 Value)
{
	if constexpr (std::is_signed_v<T>)
	{
		return Value >= static_cast<int64>(std::numeric_limits<T>::min()) && Value <= static_cast<int64>(std::numeric_limits<T>::max());
	}
	else
	{
		// Compares as uint64 because the largest uint64 would turn negative if cast to int64. For
		// uint8, both -1 and 300 are refused.
		return Value >= 0 && static_cast<uint64>(Value) <= static_cast<uint64>(std::numeric_limits<T>::max());
	}
}

// Integers read exactly when the value holds one; otherwise the double is rounded half away
// from zero, and values outside the target's range fail instead of wrapping.
template <typename T>
bool ToInteger(const FJsonValue& Value, T& OutNumber)
{
	int64 Exact = 0;
	if (Value.TryGetExactInteger(Exact))
	{
		if (!InRange<T>(Exact))
		{
			return false;
		}
		OutNumber = static_cast<T>(Exact);
		return true;
	}
	// Reached with an exact number only when it is above the int64 maximum, since smaller ones
	// were settled above. Of the integer targets, only uint64 can hold it.
	uint64 ExactUnsigned = 0;
	if (Value.TryGetExactUnsigned(ExactUnsigned))
	{
		if (ExactUnsigned > static_cast<uint64>(std::numeric_limits<T>::max()))
		{
			return false;
		}
		OutNumber = static_cast<T>(ExactUnsigned);
		return true;
	}
	// Strings, booleans and numbers made from a double arrive here.
	double Double = 0.0;
	if (!Value.TryGetNumber(Double))
	{
		return false;
	}
	// 2.5 becomes 3 and -2.5 becomes -3. A small negative such as -0.3 becomes zero and so still
	// fits an unsigned target.
	Double = Double >= 0.0 ? std::floor(Double + 0.5) : std::ceil(Double - 0.5);
	// The bounds are powers of two, which a double holds exactly, unlike the int64 maximum. For
	// int8, digits is 7, giving -128 up to but not including 128; for uint8 it is 8, giving 0 up
	// to but not including 256.
	const double Upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
	const double Lower = std::is_signed_v<T> ? -Upper : 0.0;
	// Written as a negated test so that NaN, which fails both comparisons, is refused before the
	// cast.
	if (!(Double >= Lower && Double < Upper))
	{
		return false;
	}
	OutNumber = static_cast<T>(Double);
	return true;
}

// Reads text as a number only if the whole of it is one, leaving OutNumber alone otherwise.
bool ParseWholeDouble(const FString& Text, double& OutNumber)
{
	const TCHAR* Begin = *Text;
	// strtod skips leading blanks by itself, so they have to be refused beforehand. This also
	// catches empty text.
	if (*Begin == '\0' || *Begin == ' ' || *Begin == '\t' || *Begin == '\n')
	{
		return false;
	}
	char* End = nullptr;
	double Parsed = std::strtod(Begin, &End);
	// Refuses text with no number, trailing characters as in "12px", and results that are infinite
	// or NaN, such as "1e999".
	if (End == Begin || *End != '\0' || !std::isfinite(Parsed))
	{
		return false;
	}
	OutNumber = Parsed;
	return true;
}
}

double FJsonValue::AsNumber() const
{
	double Number = 0.0;
	return TryGetNumber(Number) ? Number : 0.0;
}

FString FJsonValue::AsString() const
{
	FString String;
	return TryGetString(String) ? String : FString();
}

bool FJsonValue::AsBool() const
{
	bool Bool = false;
	return TryGetBool(Bool) ? Bool : false;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	return TryGetArray(Array) ? *Array : EmptyArray;
}

const TSharedPtr<FJsonObject>& FJsonValue::AsObject() const
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	return TryGetObject(Object) ? *Object : NullObject;
}

bool FJsonValue::TryGetNumber(float& OutNumber) const
{
	double Double = 0.0;
	if (!TryGetNumber(Double))
	{
		return false;
	}
	OutNumber = static_cast<float>(Double);
	return true;
}

// Each integer overload goes through ToInteger, so a value that does not fit returns false and
// leaves OutNumber unchanged: 300 read as uint8 fails rather than giving 44.
bool FJsonValue::TryGetNumber(int8& OutNumber) const { return ToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int16& OutNumber) const { return ToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int32& OutNumber) const { return ToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int64& OutNumber) const { return ToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint8& OutNumber) const { return ToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint16& OutNumber) const { return ToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint32& OutNumber) const { return ToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint64& OutNumber) const { return ToInteger(*this, OutNumber); }

// Kinds must match first, so the number 1 and the string "1" differ.
bool FJsonValue::CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs)
{
	if (Lhs.Type != Rhs.Type)
	{
		return false;
	}
	switch (Lhs.Type)
	{
	case EJson::None:
	case EJson::Null:
		return true;
	case EJson::String:
		// Case matters in string values, and this has to be asked for because FString's == ignores
		// it.
		return Lhs.AsString().Equals(Rhs.AsString(), ESearchCase::CaseSensitive);
	case EJson::Number:
	{
		int64 LeftExact = 0;
		int64 RightExact = 0;
		// Exact integers are compared as integers, since 9007199254740992 and 9007199254740993 are
		// the same double.
		if (Lhs.TryGetExactInteger(LeftExact) && Rhs.TryGetExactInteger(RightExact))
		{
			return LeftExact == RightExact;
		}
		// An exact 1 and a 1.0 made from a double are equal by this path.
		return Lhs.AsNumber() == Rhs.AsNumber();
	}
	case EJson::Boolean:
		return Lhs.AsBool() == Rhs.AsBool();
	case EJson::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>& Left = Lhs.AsArray();
		const TArray<TSharedPtr<FJsonValue>>& Right = Rhs.AsArray();
		if (Left.Num() != Right.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < Left.Num(); ++Index)
		{
			// Elements are compared in order. A null pointer on either side makes the arrays
			// unequal, even if both are null.
			if (!Left[Index].IsValid() || !Right[Index].IsValid() || !CompareEqual(*Left[Index], *Right[Index]))
			{
				return false;
			}
		}
		return true;
	}
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject>& Left = Lhs.AsObject();
		const TSharedPtr<FJsonObject>& Right = Rhs.AsObject();
		// Two object values without an object are equal; one with and one without are not.
		if (!Left.IsValid() || !Right.IsValid())
		{
			return Left.IsValid() == Right.IsValid();
		}
		if (Left->Values.Num() != Right->Values.Num())
		{
			return false;
		}
		// With equal counts and unique names, finding each left field on the right is enough.
		// Field order plays no part.
		for (const auto& Pair : Left->Values)
		{
			const TSharedPtr<FJsonValue>* Other = Right->Values.Find(Pair.Key);
			if (Other == nullptr || !Pair.Value.IsValid() || !Other->IsValid() || !CompareEqual(*Pair.Value, **Other))
			{
				return false;
			}
		}
		return true;
	}
	}
	return false;
}

FJsonValueString::FJsonValueString(const FString& InValue)
	: Value(InValue)
{
	Type = EJson::String;
}

FJsonValueString::FJsonValueString(FString&& InValue)
	: Value(MoveTemp(InValue))
{
	Type = EJson::String;
}

bool FJsonValueString::TryGetString(FString& OutString) const
{
	OutString = Value;
	return true;
}

bool FJsonValueString::TryGetNumber(double& OutNumber) const
{
	return ParseWholeDouble(Value, OutNumber);
}

// Reports success for any text, so a true return does not mean the text spelled a boolean.
bool FJsonValueString::TryGetBool(bool& OutBool) const
{
	OutBool = Value.ToBool();
	return true;
}

FJsonValueNumber::FJsonValueNumber(double InValue)
	: Value(InValue)
{
	Type = EJson::Number;
}

// Value is updated together with the exact bits, so reads as a double and as an integer agree up
// to double precision.
void FJsonValueNumber::SetExact(int64 InValue)
{
	bExact = true;
	bExactIsUnsigned = false;
	ExactBits = static_cast<uint64>(InValue);
	Value = static_cast<double>(InValue);
}

void FJsonValueNumber::SetExactUnsigned(uint64 InValue)
{
	// Values that fit int64 are stored as signed, so bExactIsUnsigned means the number is above
	// the int64 maximum. A uint64 of 5 and an int32 of 5 end up in the same form.
	if (InValue <= static_cast<uint64>(MAX_int64))
	{
		SetExact(static_cast<int64>(InValue));
		return;
	}
	bExact = true;
	bExactIsUnsigned = true;
	ExactBits = InValue;
	Value = static_cast<double>(InValue);
}

bool FJsonValueNumber::TryGetNumber(double& OutNumber) const
{
	OutNumber = Value;
	return true;
}

// Exact integers print from their bits, so large ones keep digits the double would lose.
bool FJsonValueNumber::TryGetString(FString& OutString) const
{
	if (bExact)
	{
		OutString = bExactIsUnsigned ? JsonNumberText::FromUInt64(ExactBits) : JsonNumberText::FromInt64(static_cast<int64>(ExactBits));
	}
	else
	{
		OutString = JsonNumberText::FromDouble(Value);
	}
	return true;
}

bool FJsonValueNumber::TryGetBool(bool& OutBool) const
{
	OutBool = Value != 0.0;
	return true;
}

// Fails for a number made from a double, even a whole one such as 2.0, and for values above the
// int64 maximum.
bool FJsonValueNumber::TryGetExactInteger(int64& OutNumber) const
{
	if (!bExact || bExactIsUnsigned)
	{
		return false;
	}
	OutNumber = static_cast<int64>(ExactBits);
	return true;
}

bool FJsonValueNumber::TryGetExactUnsigned(uint64& OutNumber) const
{
	// Non-negative signed values qualify too. A negative one must be refused, since the bits of -1
	// would read as 18446744073709551615.
	if (!bExact || (!bExactIsUnsigned && static_cast<int64>(ExactBits) < 0))
	{
		return false;
	}
	OutNumber = ExactBits;
	return true;
}

FJsonValueBoolean::FJsonValueBoolean(bool InValue)
	: Value(InValue)
{
	Type = EJson::Boolean;
}

bool FJsonValueBoolean::TryGetNumber(double& OutNumber) const
{
	OutNumber = Value ? 1.0 : 0.0;
	return true;
}

bool FJsonValueBoolean::TryGetBool(bool& OutBool) const
{
	OutBool = Value;
	return true;
}

bool FJsonValueBoolean::TryGetString(FString& OutString) const
{
	OutString = Value ? TEXT("true") : TEXT("false");
	return true;
}

FJsonValueArray::FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray)
	: Value(InArray)
{
	Type = EJson::Array;
}

FJsonValueArray::FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& InArray)
	: Value(MoveTemp(InArray))
{
	Type = EJson::Array;
}

// Hands out the member itself, so the pointer is good only as long as this value.
bool FJsonValueArray::TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const
{
	OutArray = &Value;
	return true;
}

// Shares ownership of the object. A null pointer is accepted, and TryGetObject then succeeds but
// yields a null object.
FJsonValueObject::FJsonValueObject(TSharedPtr<FJsonObject> InObject)
	: Value(MoveTemp(InObject))
{
	Type = EJson::Object;
}

bool FJsonValueObject::TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const
{
	OutObject = &Value;
	return true;
}
