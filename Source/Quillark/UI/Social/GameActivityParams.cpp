/*
 * Turns designer-typed text into typed platform values, testing for a number first, then a bool,
 * and falling back to the text.
 */
#include "UI/Social/GameActivityParams.h"

#include <cmath>

TMap<FString, FVariantData> FGameActivityParams::ToEventParams() const
{
	TMap<FString, FVariantData> EventParams;
	EventParams.Reserve(Params.Num());
	for (const TPair<FName, FString>& Param : Params)
	{
		EventParams.Add(Param.Key.ToString(), ToVariant(Param.Value));
	}
	return EventParams;
}

FVariantData FGameActivityParams::ToVariant(const FString& Value)
{
	// As numbers are tested first, "1" and "0" become integers and never bools.
	if (Value.IsNumeric())
	{
		const double Number = FCString::Atod(*Value);
		// Converting a double past the 64-bit range to an integer is undefined: it stays a double.
		const bool bFitsInteger = Number >= -9223372036854775808.0 && Number < 9223372036854775808.0;
		// "2.5" truncates to 2, differs and stays a double; "3.0" equals its truncation and
		// becomes the integer 3. The upper bound is exclusive because 2 to the 63rd is one more
		// than the largest int64.
		if (std::trunc(Number) != Number || !bFitsInteger)
		{
			return FVariantData(Number);
		}
		return FVariantData(static_cast<int64>(Number));
	}
	if (Value.Equals(TEXT("true"), ESearchCase::IgnoreCase))
	{
		return FVariantData(true);
	}
	if (Value.Equals(TEXT("false"), ESearchCase::IgnoreCase))
	{
		return FVariantData(false);
	}
	return FVariantData(Value);
}
