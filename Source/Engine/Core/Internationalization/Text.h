#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

#include <type_traits>
#include <variant>

namespace ETextComparisonLevel
{
enum Type
{
	Default,
	Primary,
	Secondary,
	Tertiary,
	Quaternary,
	Quinary,
};
}

enum class ERoundingMode : uint8
{
	HalfToEven,
	HalfFromZero,
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

struct CORE_API FNumberFormattingOptions
{
	bool AlwaysSign = false;
	bool UseGrouping = true;
	ERoundingMode RoundingMode = ERoundingMode::HalfToEven;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 308;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	FNumberFormattingOptions& SetAlwaysSign(bool bValue) { AlwaysSign = bValue; return *this; }
	FNumberFormattingOptions& SetUseGrouping(bool bValue) { UseGrouping = bValue; return *this; }
	FNumberFormattingOptions& SetRoundingMode(ERoundingMode Value) { RoundingMode = Value; return *this; }
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 Value) { MinimumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 Value) { MaximumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 Value) { MinimumFractionalDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 Value) { MaximumFractionalDigits = Value; return *this; }

	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

class FFormatArgumentValue;
using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

// Display text. There is one culture (invariant English formatting). A localisable literal
// keeps its namespace and key, so menus and tests can tell which entry a text stands for; the
// display string is always the source string, and equality compares display strings only.
class CORE_API FText
{
public:
	FText() = default;

	// The text of a localisable literal: what NSLOCTEXT and LOCTEXT expand to.
	static FText FromLocalizedLiteral(const TCHAR* SourceString, const TCHAR* Namespace, const TCHAR* Key);

	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Name);
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FString&& String);
	static const FText& GetEmpty();

	// Grouped digits ("1,234") and up to three fractional digits by default.
	static FText AsNumber(double Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(float Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(int8 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(int16 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(int32 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(int64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint8 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint16 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint32 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsPercent(double Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsPercent(float Value, const FNumberFormattingOptions* Options = nullptr);

	// "{0}" picks an ordered argument, "{Name}" a named one; a backtick escapes the next brace.
	// Unknown arguments are left in the text as written.
	static FText Format(const FText& Pattern, const FFormatNamedArguments& Arguments);
	static FText Format(const FText& Pattern, const FFormatOrderedArguments& Arguments);
	template <typename... ArgTypes>
		requires(sizeof...(ArgTypes) > 0 && (std::is_constructible_v<FFormatArgumentValue, ArgTypes &&> && ...))
	static FText Format(const FText& Pattern, ArgTypes&&... Args);
	template <typename... ArgTypes>
	static FText FormatOrdered(const FText& Pattern, ArgTypes&&... Args)
	{
		return Format(Pattern, Forward<ArgTypes>(Args)...);
	}
	static FText Join(const FText& Delimiter, const TArray<FText>& Texts);

	static FText TrimPreceding(const FText& Text);
	static FText TrimTrailing(const FText& Text);
	static FText TrimPrecedingAndTrailing(const FText& Text);

	const FString& ToString() const { return GetData().Text; }
	FString BuildSourceString() const { return GetData().Text; }
	bool IsEmpty() const { return GetData().Text.IsEmpty(); }
	bool IsEmptyOrWhitespace() const;
	bool IsCultureInvariant() const { return bCultureInvariant; }
	bool IsNumeric() const { return GetData().Text.IsNumeric(); }

	FText ToUpper() const;
	FText ToLower() const;

	// Case-sensitive unless the level is Primary.
	bool EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	bool EqualToCaseIgnored(const FText& Other) const { return EqualTo(Other, ETextComparisonLevel::Primary); }
	int32 CompareTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	int32 CompareToCaseIgnored(const FText& Other) const { return CompareTo(Other, ETextComparisonLevel::Primary); }
	bool IdenticalTo(const FText& Other) const { return ToString().Equals(Other.ToString()) && bCultureInvariant == Other.bCultureInvariant; }

private:
	friend class FTextInspector;

	// A text never changes once made, so copies share one record: copying a text (a prompt
	// rebuilt every frame, say) allocates nothing. No record is the empty text.
	struct FTextData
	{
		FString Text;
		// Empty unless the text is a localisable literal; texts derived from one carry neither.
		FString Namespace;
		FString Key;
	};

	static FText Make(FString&& InText, FString&& InNamespace = FString(), FString&& InKey = FString());
	// A text made from another: its culture rule, a new string and no literal identity.
	static FText Derive(const FText& From, FString&& NewText);
	const FTextData& GetData() const;

	TSharedPtr<const FTextData, ESPMode::ThreadSafe> Data;
	bool bCultureInvariant = false;
};

// Reads what a text is made of beyond its display string.
class CORE_API FTextInspector
{
public:
	// The literal's namespace and key; empty for a text that is no localisable literal.
	static const FString& GetNamespace(const FText& Text) { return Text.GetData().Namespace; }
	static const FString& GetKey(const FText& Text) { return Text.GetData().Key; }
	static const FString& GetSourceString(const FText& Text) { return Text.GetData().Text; }
};

// One argument of FText::Format.
class CORE_API FFormatArgumentValue
{
public:
	FFormatArgumentValue()
		: Value(int64(0))
	{
	}
	FFormatArgumentValue(int8 InValue) : Value(int64(InValue)) {}
	FFormatArgumentValue(int16 InValue) : Value(int64(InValue)) {}
	FFormatArgumentValue(int32 InValue) : Value(int64(InValue)) {}
	FFormatArgumentValue(int64 InValue) : Value(InValue) {}
	FFormatArgumentValue(uint8 InValue) : Value(uint64(InValue)) {}
	FFormatArgumentValue(uint16 InValue) : Value(uint64(InValue)) {}
	FFormatArgumentValue(uint32 InValue) : Value(uint64(InValue)) {}
	FFormatArgumentValue(uint64 InValue) : Value(InValue) {}
	FFormatArgumentValue(float InValue) : Value(InValue) {}
	FFormatArgumentValue(double InValue) : Value(InValue) {}
	FFormatArgumentValue(const FText& InValue) : Value(InValue) {}
	FFormatArgumentValue(FText&& InValue) : Value(MoveTemp(InValue)) {}

	FString ToFormattedString() const;

private:
	std::variant<int64, uint64, float, double, FText> Value;
};

struct FFormatNamedArgument
{
	FString Name;
	FFormatArgumentValue Value;
};

template <typename... ArgTypes>
	requires(sizeof...(ArgTypes) > 0 && (std::is_constructible_v<FFormatArgumentValue, ArgTypes &&> && ...))
FText FText::Format(const FText& Pattern, ArgTypes&&... Args)
{
	FFormatOrderedArguments Arguments;
	Arguments.Reserve(int32(sizeof...(ArgTypes)));
	(Arguments.Emplace(Forward<ArgTypes>(Args)), ...);
	return Format(Pattern, Arguments);
}

inline FString LexToString(const FText& Text)
{
	return Text.ToString();
}

template <>
struct TArchiveMinSize<FText>
{
	static constexpr int64 Value = 4;
};

#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FText::FromLocalizedLiteral(TEXT(InTextLiteral), TEXT(InNamespace), TEXT(InKey))
// Takes its namespace from LOCTEXT_NAMESPACE, which the using file defines.
#define LOCTEXT(InKey, InTextLiteral) NSLOCTEXT(LOCTEXT_NAMESPACE, InKey, InTextLiteral)
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(TEXT(InTextLiteral))
