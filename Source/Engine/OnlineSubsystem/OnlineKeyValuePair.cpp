/*
 * Holds one typed value as a tag plus either a union slot or a string, and converts, parses and
 * compares it. The setters clear everything before writing the new tag and payload, so the tag
 * tells which member may be read. ToString writes the value without its type, which is why
 * FromString has to be given one. Equality comes in two forms: the operator demands the same type,
 * so Int32 5 differs from Int64 5, while Compare treats those two as equal.
 */
#include "OnlineKeyValuePair.h"

#include <cerrno>
#include <cstdlib>

const TCHAR* LexToString(EOnlineKeyValuePairDataType::Type Type)
{
	switch (Type)
	{
	case EOnlineKeyValuePairDataType::Int32: return TEXT("Int32");
	case EOnlineKeyValuePairDataType::Int64: return TEXT("Int64");
	case EOnlineKeyValuePairDataType::Float: return TEXT("Float");
	case EOnlineKeyValuePairDataType::Double: return TEXT("Double");
	case EOnlineKeyValuePairDataType::Bool: return TEXT("Bool");
	case EOnlineKeyValuePairDataType::String: return TEXT("String");
	default: return TEXT("Empty");
	}
}

void FVariantData::Empty()
{
	Type = EOnlineKeyValuePairDataType::Empty;
	// Clears all eight bytes of the union, whichever member was in use.
	Value.AsInt64 = 0;
	// Its storage stays: a setting written again every frame with the same text allocates nothing.
	AsString.Reset();
}

void FVariantData::SetValue(int32 InValue)
{
	Empty();
	Type = EOnlineKeyValuePairDataType::Int32;
	Value.AsInt = InValue;
}

void FVariantData::SetValue(int64 InValue)
{
	Empty();
	Type = EOnlineKeyValuePairDataType::Int64;
	Value.AsInt64 = InValue;
}

void FVariantData::SetValue(float InValue)
{
	Empty();
	Type = EOnlineKeyValuePairDataType::Float;
	Value.AsFloat = InValue;
}

void FVariantData::SetValue(double InValue)
{
	Empty();
	Type = EOnlineKeyValuePairDataType::Double;
	Value.AsDouble = InValue;
}

void FVariantData::SetValue(bool InValue)
{
	Empty();
	Type = EOnlineKeyValuePairDataType::Bool;
	Value.AsBool = InValue;
}

void FVariantData::SetValue(const FString& InValue)
{
	Empty();
	Type = EOnlineKeyValuePairDataType::String;
	AsString = InValue;
}

void FVariantData::GetValue(int32& OutValue) const
{
	if (Type == EOnlineKeyValuePairDataType::Int32)
	{
		OutValue = Value.AsInt;
	}
}

void FVariantData::GetValue(int64& OutValue) const
{
	if (Type == EOnlineKeyValuePairDataType::Int64)
	{
		OutValue = Value.AsInt64;
	}
}

void FVariantData::GetValue(float& OutValue) const
{
	if (Type == EOnlineKeyValuePairDataType::Float)
	{
		OutValue = Value.AsFloat;
	}
}

void FVariantData::GetValue(double& OutValue) const
{
	if (Type == EOnlineKeyValuePairDataType::Double)
	{
		OutValue = Value.AsDouble;
	}
}

void FVariantData::GetValue(bool& OutValue) const
{
	if (Type == EOnlineKeyValuePairDataType::Bool)
	{
		OutValue = Value.AsBool;
	}
}

void FVariantData::GetValue(FString& OutValue) const
{
	if (Type == EOnlineKeyValuePairDataType::String)
	{
		OutValue = AsString;
	}
}

// Bool does not count as a number, so Compare never weighs a flag against an Int32 of 1.
bool FVariantData::IsNumeric() const
{
	return Type == EOnlineKeyValuePairDataType::Int32 || Type == EOnlineKeyValuePairDataType::Int64
		|| Type == EOnlineKeyValuePairDataType::Float || Type == EOnlineKeyValuePairDataType::Double;
}

FString FVariantData::ToString() const
{
	switch (Type)
	{
	case EOnlineKeyValuePairDataType::Int32: return FString::Printf(TEXT("%d"), Value.AsInt);
	case EOnlineKeyValuePairDataType::Int64: return FString::Printf(TEXT("%lld"), static_cast<long long>(Value.AsInt64));
	// Nine significant digits for a float, and seventeen for a double, are enough to read a finite
	// value back unchanged: 0.1f prints as 0.100000001.
	case EOnlineKeyValuePairDataType::Float: return FString::Printf(TEXT("%.9g"), Value.AsFloat);
	case EOnlineKeyValuePairDataType::Double: return FString::Printf(TEXT("%.17g"), Value.AsDouble);
	case EOnlineKeyValuePairDataType::Bool: return Value.AsBool ? TEXT("true") : TEXT("false");
	case EOnlineKeyValuePairDataType::String: return AsString;
	default: return FString();
	}
}

namespace
{
// The whole of Text as a number of strtoll/strtod; false on anything left over or out of range.
template <typename NumberType, typename ParseType>
bool ParseWhole(const FString& Text, ParseType Parse, NumberType& OutValue)
{
	const char* Begin = TCHAR_TO_UTF8(*Text);
	if (!*Begin)
	{
		return false;
	}
	char* End = nullptr;
	// strtoll and strtod report overflow through errno but do not clear it on success, so an old
	// error must be wiped first.
	errno = 0;
	const auto Parsed = Parse(Begin, &End);
	// End shows where parsing stopped: "12abc" leaves it on the a and is refused, and text that
	// starts no number leaves it at Begin.
	if (errno != 0 || End == Begin || *End != '\0')
	{
		return false;
	}
	OutValue = Parsed;
	return true;
}
}

// Parses into a local and calls SetValue only once the text has passed, so a refused text leaves
// the old value in place. The Empty type is refused too, so this cannot be used to clear a value.
bool FVariantData::FromString(EOnlineKeyValuePairDataType::Type InType, const FString& Text)
{
	switch (InType)
	{
	case EOnlineKeyValuePairDataType::Int32:
	case EOnlineKeyValuePairDataType::Int64:
	{
		long long Parsed = 0;
		if (!ParseWhole(Text, [](const char* B, char** E) { return std::strtoll(B, E, 10); }, Parsed))
		{
			return false;
		}
		if (InType == EOnlineKeyValuePairDataType::Int64)
		{
			SetValue(static_cast<int64>(Parsed));
			return true;
		}
		// Int32 is parsed at 64 bits and narrowed afterwards: "2147483648" parses, but lies one
		// above MAX_int32 and is refused.
		if (Parsed < MIN_int32 || Parsed > MAX_int32)
		{
			return false;
		}
		SetValue(static_cast<int32>(Parsed));
		return true;
	}
	case EOnlineKeyValuePairDataType::Float:
	case EOnlineKeyValuePairDataType::Double:
	{
		double Parsed = 0.0;
		if (!ParseWhole(Text, [](const char* B, char** E) { return std::strtod(B, E); }, Parsed))
		{
			return false;
		}
		if (InType == EOnlineKeyValuePairDataType::Float)
		{
			SetValue(static_cast<float>(Parsed));
		}
		else
		{
			SetValue(Parsed);
		}
		return true;
	}
	case EOnlineKeyValuePairDataType::Bool:
		if (Text == TEXT("true") || Text == TEXT("false"))
		{
			SetValue(Text == TEXT("true"));
			return true;
		}
		return false;
	case EOnlineKeyValuePairDataType::String:
		SetValue(Text);
		return true;
	default:
		return false;
	}
}

bool FVariantData::operator==(const FVariantData& Other) const
{
	if (Type != Other.Type)
	{
		return false;
	}
	switch (Type)
	{
	case EOnlineKeyValuePairDataType::Int32: return Value.AsInt == Other.Value.AsInt;
	case EOnlineKeyValuePairDataType::Int64: return Value.AsInt64 == Other.Value.AsInt64;
	case EOnlineKeyValuePairDataType::Float: return Value.AsFloat == Other.Value.AsFloat;
	case EOnlineKeyValuePairDataType::Double: return Value.AsDouble == Other.Value.AsDouble;
	case EOnlineKeyValuePairDataType::Bool: return Value.AsBool == Other.Value.AsBool;
	case EOnlineKeyValuePairDataType::String: return AsString.Equals(Other.AsString, ESearchCase::CaseSensitive);
	default: return true;
	}
}

namespace
{
// Meant for numeric values: the default branch serves Double, and a non-numeric type would give 0.
// An Int64 beyond 2^53 may be rounded, so 9007199254740993 becomes 9007199254740992.
double NumberOf(const FVariantData& Data)
{
	int32 AsInt = 0;
	int64 AsInt64 = 0;
	float AsFloat = 0.f;
	double AsDouble = 0.0;
	switch (Data.GetType())
	{
	case EOnlineKeyValuePairDataType::Int32: Data.GetValue(AsInt); return AsInt;
	case EOnlineKeyValuePairDataType::Int64: Data.GetValue(AsInt64); return static_cast<double>(AsInt64);
	case EOnlineKeyValuePairDataType::Float: Data.GetValue(AsFloat); return AsFloat;
	default: Data.GetValue(AsDouble); return AsDouble;
	}
}

// Needs only == and < of the type, with A as the left operand: GreaterThan on 7 and 5 asks whether
// 5 < 7 and gives true.
template <typename T>
bool CompareOrdered(const T& A, const T& B, EOnlineComparisonOp::Type Op)
{
	switch (Op)
	{
	case EOnlineComparisonOp::Equals: return A == B;
	case EOnlineComparisonOp::NotEquals: return !(A == B);
	case EOnlineComparisonOp::GreaterThan: return B < A;
	case EOnlineComparisonOp::GreaterThanEquals: return !(A < B);
	case EOnlineComparisonOp::LessThan: return A < B;
	case EOnlineComparisonOp::LessThanEquals: return !(B < A);
	default: return false;
	}
}
}

bool FVariantData::Compare(const FVariantData& Other, EOnlineComparisonOp::Type Op) const
{
	if (IsNumeric() && Other.IsNumeric())
	{
		// Two Int64 values are compared as integers, because the trip through double could make
		// neighbouring large values look equal.
		if (Type == Other.Type && (Type == EOnlineKeyValuePairDataType::Int64))
		{
			return CompareOrdered(Value.AsInt64, Other.Value.AsInt64, Op);
		}
		// The other pairings meet as doubles: Int32 5 equals Float 5, but Float 0.1 is greater
		// than Double 0.1 because the float rounds up.
		return CompareOrdered(NumberOf(*this), NumberOf(Other), Op);
	}
	if (Type != Other.Type)
	{
		return Op == EOnlineComparisonOp::NotEquals;
	}
	switch (Type)
	{
	case EOnlineKeyValuePairDataType::Bool: return CompareOrdered(Value.AsBool ? 1 : 0, Other.Value.AsBool ? 1 : 0, Op);
	case EOnlineKeyValuePairDataType::String:
		// The text comparison gives a negative, zero or positive number, which is then set against
		// 0: "abc" against "abd" is negative, so LessThan holds.
		return CompareOrdered(AsString.Compare(Other.AsString, ESearchCase::CaseSensitive), 0, Op);
	// Two Empty values count as equal, so just the operators that admit equality hold.
	default: return Op == EOnlineComparisonOp::Equals || Op == EOnlineComparisonOp::GreaterThanEquals || Op == EOnlineComparisonOp::LessThanEquals;
	}
}
