/*
 * Builds display texts, and turns numbers and patterns into them. A number is rounded, split into
 * digits, padded, grouped and then signed, with a fixed "." and "," that do not depend on the
 * current culture. A pattern is expanded by StringFormat, which asks a look-up for the value
 * behind each name. New strings go through FText::Make into an immutable shared record, and
 * GetData lets readers treat a text without a record like any other.
 */
#include "Internationalization/Text.h"

#include "Containers/StringFormatArg.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace
{
// Scales the last wanted digit to the units place, rounds there and scales back. For 0.125 at 2
// digits the scaled value is 12.5, which HalfToEven turns into 0.12 and HalfFromZero into 0.13.
double RoundToDigits(double Value, int32 Digits, ERoundingMode Mode)
{
	const double Scale = std::pow(10.0, Digits);
	const double Scaled = Value * Scale;
	double Rounded;
	switch (Mode)
	{
	// The distance to the floor is 0.5 at a tie for either sign. Halving a tie moves it off the
	// tie, so round then finds the nearest even number: 2.5 goes 1.25, 1, 2 and 3.5 goes 1.75, 2,
	// 4.
	case ERoundingMode::HalfToEven: Rounded = Scaled - std::floor(Scaled) == 0.5 ? 2.0 * std::round(Scaled / 2.0) : std::round(Scaled); break;
	case ERoundingMode::HalfFromZero: Rounded = std::round(Scaled); break;
	// Measured from trunc, so that both 2.5 and -2.5 count as ties and move towards zero.
	case ERoundingMode::HalfToZero: Rounded = std::fabs(Scaled - std::trunc(Scaled)) == 0.5 ? std::trunc(Scaled) : std::round(Scaled); break;
	case ERoundingMode::FromZero: Rounded = Scaled < 0 ? std::floor(Scaled) : std::ceil(Scaled); break;
	case ERoundingMode::ToZero: Rounded = std::trunc(Scaled); break;
	case ERoundingMode::ToNegativeInfinity: Rounded = std::floor(Scaled); break;
	default: Rounded = std::ceil(Scaled); break;
	}
	return Rounded / Scale;
}

FString GroupDigits(const FString& Digits)
{
	FString Result;
	const int32 Len = Digits.Len();
	for (int32 I = 0; I < Len; ++I)
	{
		// A comma goes in when the digits left, this one included, are a multiple of three:
		// 1234567 gets one at index 1 (6 left) and 4 (3 left). The I > 0 test keeps 123 from
		// starting with a comma.
		if (I > 0 && (Len - I) % 3 == 0)
		{
			Result.AppendChar(',');
		}
		Result.AppendChar(Digits[I]);
	}
	return Result;
}

// Integral digits (no sign) and fractional digits of a non-negative value.
FString FormatMagnitude(const FString& Integral, FString Fractional, const FNumberFormattingOptions& Options)
{
	FString IntegralPart = Integral;
	if (IntegralPart.Len() > Options.MaximumIntegralDigits)
	{
		// Keeps the lowest digits: 12345 with a maximum of 3 becomes 345. The padding below runs
		// afterwards, so a larger minimum wins over the maximum.
		IntegralPart = IntegralPart.Right(Options.MaximumIntegralDigits);
	}
	while (IntegralPart.Len() < Options.MinimumIntegralDigits)
	{
		IntegralPart.InsertAt(0, '0');
	}
	// Zeros are trimmed only down to the minimum: 500 becomes 5 with a minimum of 0 or 1, and 50
	// with 2. Integers arrive with no fraction and can only be padded.
	while (Fractional.Len() > Options.MinimumFractionalDigits && Fractional.EndsWith(TEXT("0")))
	{
		Fractional.LeftChopInline(1);
	}
	while (Fractional.Len() < Options.MinimumFractionalDigits)
	{
		Fractional.AppendChar('0');
	}
	// Grouping comes after padding, so the added zeros are grouped too: 7 padded to four digits
	// gives 0,007.
	FString Result = Options.UseGrouping ? GroupDigits(IntegralPart) : IntegralPart;
	if (!Fractional.IsEmpty())
	{
		Result.AppendChar('.');
		Result += Fractional;
	}
	return Result;
}

FString ApplySign(const FString& Magnitude, bool bNegative, const FNumberFormattingOptions& Options)
{
	if (bNegative)
	{
		return TEXT("-") + Magnitude;
	}
	// Zero takes the plus sign as well, giving +0.
	return Options.AlwaysSign ? TEXT("+") + Magnitude : Magnitude;
}

FString FormatUnsigned(uint64 Value, bool bNegative, const FNumberFormattingOptions& Options)
{
	return ApplySign(FormatMagnitude(FString::Printf("%llu", Value), FString(), Options), bNegative && Value != 0, Options);
}

FString FormatInteger(int64 Value, const FNumberFormattingOptions& Options)
{
	// Negated as unsigned because the magnitude of the smallest int64, 9223372036854775808, does
	// not fit in an int64.
	const uint64 Magnitude = Value < 0 ? 0 - uint64(Value) : uint64(Value);
	return FormatUnsigned(Magnitude, Value < 0, Options);
}

FString FormatDouble(double Value, const FNumberFormattingOptions& Options)
{
	if (std::isnan(Value))
	{
		return TEXT("NaN");
	}
	if (std::isinf(Value))
	{
		return Value < 0 ? TEXT("-Infinity") : TEXT("Infinity");
	}
	// A negative precision would make printf fall back to its default of six digits.
	const int32 MaxFraction = Options.MaximumFractionalDigits < 0 ? 0 : (Options.MaximumFractionalDigits > 17 ? 17 : Options.MaximumFractionalDigits);
	const double Rounded = RoundToDigits(Value, MaxFraction, Options.RoundingMode);
	// The sign is read after rounding, so -0.0001 at three digits prints as 0 and not as -0.
	const bool bNegative = Rounded < 0;
	const FString Printed = FString::Printf("%.*f", MaxFraction, std::fabs(Rounded));
	FString Integral;
	FString Fractional;
	// With no fractional digits printf writes no point, so the split fails and the whole string is
	// the integral part.
	if (!Printed.Split(TEXT("."), &Integral, &Fractional))
	{
		Integral = Printed;
	}
	return ApplySign(FormatMagnitude(Integral, Fractional, Options), bNegative, Options);
}

const FNumberFormattingOptions& Resolve(const FNumberFormattingOptions* Options)
{
	return Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
}

// Lookup returns a pointer to the argument, or null when there is none; the callback then returns
// false and the placeholder stays in the text.
template <typename LookupType>
FText FormatPattern(const FText& Pattern, LookupType&& Lookup)
{
	return FText::FromString(StringFormat::FormatPattern(Pattern.ToString(), [&Lookup](const FString& Name, FString& OutValue) {
		const FFormatArgumentValue* Value = Lookup(Name);
		if (Value)
		{
			OutValue = Value->ToFormattedString();
		}
		return Value != nullptr;
	}));
}
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	static const FNumberFormattingOptions Options;
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	// The setter returns a reference to the temporary, which is copied into Options before the
	// temporary ends.
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

FText FText::Make(FString&& InText, FString&& InNamespace, FString&& InKey)
{
	FText Result;
	// A literal whose string is empty still gets a record, or its namespace and key would be lost.
	if (!InText.IsEmpty() || !InNamespace.IsEmpty() || !InKey.IsEmpty())
	{
		Result.Data = MakeShared<const FTextData, ESPMode::ThreadSafe>(FTextData{MoveTemp(InText), MoveTemp(InNamespace), MoveTemp(InKey)});
	}
	return Result;
}

const FText::FTextData& FText::GetData() const
{
	// Static, so that the reference returned for a text without a record stays valid. A reference
	// into a record lasts only while some text shares that record.
	static const FTextData Empty;
	return Data.IsValid() ? *Data : Empty;
}

FText FText::FromString(const FString& String)
{
	return Make(FString(String));
}

FText FText::FromString(FString&& String)
{
	return Make(MoveTemp(String));
}

FText FText::Derive(const FText& From, FString&& NewText)
{
	FText Result = Make(MoveTemp(NewText));
	Result.bCultureInvariant = From.bCultureInvariant;
	return Result;
}

FText FText::FromLocalizedLiteral(const TCHAR* SourceString, const TCHAR* Namespace, const TCHAR* Key)
{
	return Make(FString(SourceString), FString(Namespace), FString(Key));
}

FText FText::FromName(const FName& Name)
{
	return FromString(Name.ToString());
}

FText FText::AsCultureInvariant(const FString& String)
{
	FText Result = FromString(String);
	Result.bCultureInvariant = true;
	return Result;
}

FText FText::AsCultureInvariant(FString&& String)
{
	FText Result = FromString(MoveTemp(String));
	Result.bCultureInvariant = true;
	return Result;
}

const FText& FText::GetEmpty()
{
	static const FText Empty;
	return Empty;
}

FText FText::AsNumber(double Value, const FNumberFormattingOptions* Options) { return FromString(FormatDouble(Value, Resolve(Options))); }
FText FText::AsNumber(float Value, const FNumberFormattingOptions* Options) { return FromString(FormatDouble(Value, Resolve(Options))); }
FText FText::AsNumber(int8 Value, const FNumberFormattingOptions* Options) { return FromString(FormatInteger(Value, Resolve(Options))); }
FText FText::AsNumber(int16 Value, const FNumberFormattingOptions* Options) { return FromString(FormatInteger(Value, Resolve(Options))); }
FText FText::AsNumber(int32 Value, const FNumberFormattingOptions* Options) { return FromString(FormatInteger(Value, Resolve(Options))); }
FText FText::AsNumber(int64 Value, const FNumberFormattingOptions* Options) { return FromString(FormatInteger(Value, Resolve(Options))); }
FText FText::AsNumber(uint8 Value, const FNumberFormattingOptions* Options) { return FromString(FormatUnsigned(Value, false, Resolve(Options))); }
FText FText::AsNumber(uint16 Value, const FNumberFormattingOptions* Options) { return FromString(FormatUnsigned(Value, false, Resolve(Options))); }
FText FText::AsNumber(uint32 Value, const FNumberFormattingOptions* Options) { return FromString(FormatUnsigned(Value, false, Resolve(Options))); }
FText FText::AsNumber(uint64 Value, const FNumberFormattingOptions* Options) { return FromString(FormatUnsigned(Value, false, Resolve(Options))); }

FText FText::AsPercent(double Value, const FNumberFormattingOptions* Options)
{
	// Options passed in are used unchanged, so default-constructed ones allow three decimals where
	// null allows none: 0.1234 gives 12.34% with them and 12% with null.
	FNumberFormattingOptions PercentOptions = Options ? *Options : FNumberFormattingOptions().SetMaximumFractionalDigits(0);
	return FromString(FormatDouble(Value * 100.0, PercentOptions) + TEXT("%"));
}

FText FText::AsPercent(float Value, const FNumberFormattingOptions* Options)
{
	return AsPercent(double(Value), Options);
}

FText FText::Format(const FText& Pattern, const FFormatNamedArguments& Arguments)
{
	return FormatPattern(Pattern, [&Arguments](const FString& Name) { return Arguments.Find(Name); });
}

FText FText::Format(const FText& Pattern, const FFormatOrderedArguments& Arguments)
{
	// The return type is spelled out because the two returns, nullptr and a pointer, would not
	// deduce to one type. A name that is no number, or an index past the end, counts as unknown.
	return FormatPattern(Pattern, [&Arguments](const FString& Name) -> const FFormatArgumentValue* {
		int32 Index = 0;
		if (!LexTryParseString(Index, *Name) || !Arguments.IsValidIndex(Index))
		{
			return nullptr;
		}
		return &Arguments[Index];
	});
}

FText FText::Join(const FText& Delimiter, const TArray<FText>& Texts)
{
	FString Result;
	for (int32 I = 0; I < Texts.Num(); ++I)
	{
		if (I > 0)
		{
			Result += Delimiter.ToString();
		}
		Result += Texts[I].ToString();
	}
	// The result is a plain text: it takes over neither the identity nor the culture rule of its
	// parts.
	return FromString(MoveTemp(Result));
}

FText FText::TrimPreceding(const FText& Text)
{
	return Derive(Text, Text.ToString().TrimStart());
}

FText FText::TrimTrailing(const FText& Text)
{
	return Derive(Text, Text.ToString().TrimEnd());
}

FText FText::TrimPrecedingAndTrailing(const FText& Text)
{
	return Derive(Text, Text.ToString().TrimStartAndEnd());
}

bool FText::IsEmptyOrWhitespace() const
{
	for (TCHAR C : ToString())
	{
		if (!FChar::IsWhitespace(C))
		{
			return false;
		}
	}
	// Also reached for the empty text, whose loop never runs.
	return true;
}

FText FText::ToUpper() const
{
	return Derive(*this, ToString().ToUpper());
}

FText FText::ToLower() const
{
	return Derive(*this, ToString().ToLower());
}

bool FText::EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
	return CompareTo(Other, ComparisonLevel) == 0;
}

int32 FText::CompareTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
	return ToString().Compare(Other.ToString(), ComparisonLevel == ETextComparisonLevel::Primary ? ESearchCase::IgnoreCase : ESearchCase::CaseSensitive);
}

FString FFormatArgumentValue::ToFormattedString() const
{
	const FNumberFormattingOptions& Options = FNumberFormattingOptions::DefaultWithGrouping();
	// The cases follow the order of types in the Value variant and must change with it, since
	// std::get throws on a type that is not held. An int32 of 1234 is stored as int64, takes case
	// 0 and gives 1,234. For other number options, pass a text already made by AsNumber.
	switch (Value.index())
	{
	case 0: return FormatInteger(std::get<int64>(Value), Options);
	case 1: return FormatUnsigned(std::get<uint64>(Value), false, Options);
	case 2: return FormatDouble(std::get<float>(Value), Options);
	case 3: return FormatDouble(std::get<double>(Value), Options);
	default: return std::get<FText>(Value).ToString();
	}
}
