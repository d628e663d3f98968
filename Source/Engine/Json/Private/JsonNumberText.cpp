/*
 * Formats numbers as JSON text by filling a local character buffer and building an FString from
 * it.
 */
#include "JsonNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace JsonNumberText
{
FString FromDouble(double Value)
{
	if (!std::isfinite(Value))
	{
		return FString(TEXT("null"));
	}
	char Buffer[64];
	// std::to_chars writes no terminator, so one is put where it stopped; 0.1 becomes "0.1" here
	// but "0.10000000000000001" through "%.17g".
	std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	*Result.ptr = '\0';
	return FString(Buffer);
}

FString FromDoubleFullPrecision(double Value)
{
	if (!std::isfinite(Value))
	{
		return FString(TEXT("null"));
	}
	char Buffer[64];
	std::snprintf(Buffer, sizeof(Buffer), "%.17g", Value);
	return FString(Buffer);
}

FString FromInt64(int64 Value)
{
	char Buffer[32];
	std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	*Result.ptr = '\0';
	return FString(Buffer);
}

FString FromUInt64(uint64 Value)
{
	char Buffer[32];
	std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	*Result.ptr = '\0';
	return FString(Buffer);
}
}
