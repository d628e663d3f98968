#pragma once

#include "CoreMinimal.h"

// One attribute of an analytics event: a name and a text, number or boolean value.
struct ANALYTICS_API FAnalyticsEventAttribute
{
	enum class AttrTypeEnum : uint8
	{
		String,
		Number,
		Boolean,
	};

	FString AttrName;
	FString AttrValueString;
	double AttrValueNumber = 0.0;
	bool AttrValueBool = false;
	AttrTypeEnum AttrType = AttrTypeEnum::String;

	FAnalyticsEventAttribute() = default;
	FAnalyticsEventAttribute(const FString& InName, const FString& InValue);
	FAnalyticsEventAttribute(const FString& InName, const TCHAR* InValue);
	FAnalyticsEventAttribute(const FString& InName, double InValue);
	FAnalyticsEventAttribute(const FString& InName, float InValue);
	FAnalyticsEventAttribute(const FString& InName, int32 InValue);
	FAnalyticsEventAttribute(const FString& InName, int64 InValue);
	FAnalyticsEventAttribute(const FString& InName, bool InValue);

	// The value as text, whatever its kind ("true"/"false" for a boolean).
	FString GetValue() const;

	bool operator==(const FAnalyticsEventAttribute& Other) const;
};
