/*
 * Builds name and value pairs of three kinds and gives the value back as text. Each constructor
 * here ends up filling one value field and the kind, leaving the other value fields at their
 * defaults, which equality relies on.
 */
#include "AnalyticsEventAttribute.h"

FAnalyticsEventAttribute::FAnalyticsEventAttribute(const FString& InName, const FString& InValue)
	: AttrName(InName)
	, AttrValueString(InValue)
	, AttrType(AttrTypeEnum::String)
{
}

// Without this overload a text literal would pick the bool constructor, because pointer to bool is
// a standard conversion and beats the one to FString.
FAnalyticsEventAttribute::FAnalyticsEventAttribute(const FString& InName, const TCHAR* InValue)
	: FAnalyticsEventAttribute(InName, FString(InValue))
{
}

FAnalyticsEventAttribute::FAnalyticsEventAttribute(const FString& InName, double InValue)
	: AttrName(InName)
	, AttrValueNumber(InValue)
	, AttrType(AttrTypeEnum::Number)
{
}

FAnalyticsEventAttribute::FAnalyticsEventAttribute(const FString& InName, float InValue)
	: FAnalyticsEventAttribute(InName, static_cast<double>(InValue))
{
}

FAnalyticsEventAttribute::FAnalyticsEventAttribute(const FString& InName, int32 InValue)
	: FAnalyticsEventAttribute(InName, static_cast<double>(InValue))
{
}

FAnalyticsEventAttribute::FAnalyticsEventAttribute(const FString& InName, int64 InValue)
	: FAnalyticsEventAttribute(InName, static_cast<double>(InValue))
{
}

FAnalyticsEventAttribute::FAnalyticsEventAttribute(const FString& InName, bool InValue)
	: AttrName(InName)
	, AttrValueBool(InValue)
	, AttrType(AttrTypeEnum::Boolean)
{
}

FString FAnalyticsEventAttribute::GetValue() const
{
	switch (AttrType)
	{
	case AttrTypeEnum::Number:
		// %g drops trailing zeros: an int32 of 3 reads "3", and 0.5 reads "0.5".
		return FString::Printf(TEXT("%g"), AttrValueNumber);
	case AttrTypeEnum::Boolean:
		return AttrValueBool ? TEXT("true") : TEXT("false");
	default:
		return AttrValueString;
	}
}

bool FAnalyticsEventAttribute::operator==(const FAnalyticsEventAttribute& Other) const
{
	// The kind counts, so the number 1 and the text "1" differ; names and texts compare
	// case-sensitively.
	return AttrType == Other.AttrType && AttrName.Equals(Other.AttrName) && AttrValueString.Equals(Other.AttrValueString)
		&& AttrValueNumber == Other.AttrValueNumber && AttrValueBool == Other.AttrValueBool;
}
