/*
 * Converts between values and text in three families. LexToString formats a value; LexFromString
 * takes whatever the C-style parsers make of the text and reports nothing; LexTryParseString
 * accepts a text only if all of it is a value, and returns whether it was. The strict integer
 * overloads up to int64 pass the limits of their type to ParseWholeInteger, the floating ones use
 * ParseWholeDouble, and both helpers write their result only on success.
 */
#include "Containers/UnrealString.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

// Lexical conversions

FString LexToString(int8 Value) { return FString::Printf("%d", int32(Value)); }
// Widened to match %u, so 65 prints as "65" and not as a letter.
FString LexToString(uint8 Value) { return FString::Printf("%u", uint32(Value)); }
FString LexToString(int16 Value) { return FString::Printf("%d", int32(Value)); }
FString LexToString(uint16 Value) { return FString::Printf("%u", uint32(Value)); }
FString LexToString(int32 Value) { return FString::Printf("%d", Value); }
FString LexToString(uint32 Value) { return FString::Printf("%u", Value); }
FString LexToString(long Value) { return FString::Printf("%ld", Value); }
FString LexToString(unsigned long Value) { return FString::Printf("%lu", Value); }
FString LexToString(int64 Value) { return FString::Printf("%lld", Value); }
FString LexToString(uint64 Value) { return FString::Printf("%llu", Value); }
// %f writes six decimals: 0.5 gives 0.500000 and 0.0000001 gives 0.000000.
FString LexToString(float Value) { return FString::Printf("%f", double(Value)); }
FString LexToString(double Value) { return FString::Printf("%f", Value); }

// The cast keeps the low bits of a value out of range, so "300" gives 44; LexTryParseString
// refuses it instead.
void LexFromString(int8& OutValue, const TCHAR* Buffer) { OutValue = int8(FCString::Atoi(Buffer)); }
void LexFromString(uint8& OutValue, const TCHAR* Buffer) { OutValue = uint8(FCString::Atoi(Buffer)); }
void LexFromString(int16& OutValue, const TCHAR* Buffer) { OutValue = int16(FCString::Atoi(Buffer)); }
void LexFromString(uint16& OutValue, const TCHAR* Buffer) { OutValue = uint16(FCString::Atoi(Buffer)); }
void LexFromString(int32& OutValue, const TCHAR* Buffer) { OutValue = FCString::Atoi(Buffer); }
// Parsed as 64 bits, since values from 2147483648 up do not fit the int32 of Atoi.
void LexFromString(uint32& OutValue, const TCHAR* Buffer) { OutValue = uint32(FCString::Strtoui64(Buffer, nullptr, 10)); }
void LexFromString(int64& OutValue, const TCHAR* Buffer) { OutValue = FCString::Atoi64(Buffer); }
void LexFromString(uint64& OutValue, const TCHAR* Buffer) { OutValue = FCString::Strtoui64(Buffer, nullptr, 10); }
void LexFromString(float& OutValue, const TCHAR* Buffer) { OutValue = FCString::Atof(Buffer); }
void LexFromString(double& OutValue, const TCHAR* Buffer) { OutValue = FCString::Atod(Buffer); }
void LexFromString(bool& OutValue, const TCHAR* Buffer) { OutValue = FCString::ToBool(Buffer); }
void LexFromString(FString& OutValue, const TCHAR* Buffer) { OutValue = Buffer; }

namespace
{
bool ParseWholeInteger(const TCHAR* Buffer, int64 Min, int64 Max, int64& OutValue)
{
	// strtoll would skip leading whitespace, so it is refused here.
	if (!Buffer || !*Buffer || FChar::IsWhitespace(*Buffer))
	{
		return false;
	}
	TCHAR* End = nullptr;
	// strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would read
	// as a failure.
	errno = 0;
	const long long Value = std::strtoll(Buffer, &End, 10);
	// End shows how far parsing got: "12a" stops at the a, and "abc" does not advance at all.
	// "300" parses but exceeds a Max of 127.
	if (errno == ERANGE || *End != 0 || End == Buffer || Value < Min || Value > Max)
	{
		return false;
	}
	OutValue = Value;
	return true;
}

bool ParseWholeDouble(const TCHAR* Buffer, double& OutValue)
{
	if (!Buffer || !*Buffer || FChar::IsWhitespace(*Buffer))
	{
		return false;
	}
	TCHAR* End = nullptr;
	const double Value = std::strtod(Buffer, &End);
	// NaN is refused, while "inf" passes.
	if (*End != 0 || End == Buffer || std::isnan(Value))
	{
		return false;
	}
	OutValue = Value;
	return true;
}

template <typename T>
bool TryParseInteger(T& OutValue, const TCHAR* Buffer)
{
	int64 Value = 0;
	// Works for types whose limits fit in int64. The maximum of uint64 would turn into -1 here,
	// hence its separate overload.
	if (!ParseWholeInteger(Buffer, int64(std::numeric_limits<T>::min()), int64(std::numeric_limits<T>::max()), Value))
	{
		return false;
	}
	OutValue = T(Value);
	return true;
}
}

bool LexTryParseString(int8& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(uint8& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(int16& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(uint16& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(int32& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(uint32& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(int64& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }

bool LexTryParseString(uint64& OutValue, const TCHAR* Buffer)
{
	// strtoull accepts a minus sign and wraps, turning "-1" into 18446744073709551615, so the
	// first character has to be a digit. This refuses "+5" as well.
	if (!Buffer || !FChar::IsDigit(*Buffer))
	{
		return false;
	}
	TCHAR* End = nullptr;
	errno = 0;
	const unsigned long long Value = std::strtoull(Buffer, &End, 10);
	if (errno == ERANGE || *End != 0)
	{
		return false;
	}
	OutValue = Value;
	return true;
}

bool LexTryParseString(float& OutValue, const TCHAR* Buffer)
{
	double Value = 0;
	if (!ParseWholeDouble(Buffer, Value))
	{
		return false;
	}
	OutValue = float(Value);
	return true;
}

bool LexTryParseString(double& OutValue, const TCHAR* Buffer)
{
	return ParseWholeDouble(Buffer, OutValue);
}

bool LexTryParseString(bool& OutValue, const TCHAR* Buffer)
{
	if (!Buffer || !*Buffer)
	{
		return false;
	}
	static const TCHAR* const Words[] = {"true", "yes", "on", "false", "no", "off"};
	for (int32 I = 0; I < 6; ++I)
	{
		if (FCString::Stricmp(Buffer, Words[I]) == 0)
		{
			// The first three words mean true, so the order of Words matters.
			OutValue = I < 3;
			return true;
		}
	}
	double Number = 0;
	if (!ParseWholeDouble(Buffer, Number))
	{
		return false;
	}
	// The double parse only proves that the whole text is a number. The answer comes from the
	// integer part: "2" gives true, "0.5" gives false.
	OutValue = FCString::Atoi(Buffer) != 0;
	return true;
}

bool LexTryParseString(FString& OutValue, const TCHAR* Buffer)
{
	OutValue = Buffer;
	return true;
}
