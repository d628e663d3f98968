#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

// One argument of FString::Format.
struct CORE_API FStringFormatArg
{
	enum EType
	{
		Int,
		UInt,
		Double,
		String,
		StringLiteral,
	};

	EType Type;
	int64 IntValue = 0;
	uint64 UIntValue = 0;
	double DoubleValue = 0;
	FString StringValue;
	const TCHAR* StringLiteralValue = nullptr;

	FStringFormatArg(int32 Value) : Type(Int), IntValue(Value) {}
	FStringFormatArg(uint32 Value) : Type(UInt), UIntValue(Value) {}
	FStringFormatArg(int64 Value) : Type(Int), IntValue(Value) {}
	FStringFormatArg(uint64 Value) : Type(UInt), UIntValue(Value) {}
	FStringFormatArg(float Value) : Type(Double), DoubleValue(Value) {}
	FStringFormatArg(double Value) : Type(Double), DoubleValue(Value) {}
	FStringFormatArg(FString Value) : Type(String), StringValue(MoveTemp(Value)) {}
	FStringFormatArg(const TCHAR* Value) : Type(StringLiteral), StringLiteralValue(Value) {}

	// Integers in decimal, doubles with "%f", strings as they are.
	FString ToString() const;
};

namespace StringFormat
{
// Replaces each "{Name}" of Pattern with what Resolve writes for Name; when Resolve returns
// false the placeholder stays as written. A backtick makes the next brace or backtick literal.
CORE_API FString FormatPattern(const FString& Pattern, TFunctionRef<bool(const FString& Name, FString& OutValue)> Resolve);
}
