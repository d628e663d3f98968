#pragma once

#include "CoreMinimal.h"
#include "OnlineSubsystemTypes.h"

namespace EOnlineKeyValuePairDataType
{
enum Type : uint8
{
	Empty = 0,
	Int32 = 1,
	Int64 = 2,
	Float = 3,
	Double = 4,
	Bool = 5,
	String = 6,
};
}

ONLINESUBSYSTEM_API const TCHAR* LexToString(EOnlineKeyValuePairDataType::Type Type);

// One value of a keyed setting: a number, a flag or a text, or nothing.
class ONLINESUBSYSTEM_API FVariantData
{
public:
	FVariantData() = default;
	FVariantData(int32 InValue) { SetValue(InValue); }
	FVariantData(int64 InValue) { SetValue(InValue); }
	FVariantData(float InValue) { SetValue(InValue); }
	FVariantData(double InValue) { SetValue(InValue); }
	FVariantData(bool InValue) { SetValue(InValue); }
	FVariantData(const FString& InValue) { SetValue(InValue); }
	FVariantData(const TCHAR* InValue) { SetValue(FString(InValue)); }

	void SetValue(int32 InValue);
	void SetValue(int64 InValue);
	void SetValue(float InValue);
	void SetValue(double InValue);
	void SetValue(bool InValue);
	void SetValue(const FString& InValue);
	void Empty();

	// Each reads its own type only; another type leaves OutValue alone.
	void GetValue(int32& OutValue) const;
	void GetValue(int64& OutValue) const;
	void GetValue(float& OutValue) const;
	void GetValue(double& OutValue) const;
	void GetValue(bool& OutValue) const;
	void GetValue(FString& OutValue) const;

	EOnlineKeyValuePairDataType::Type GetType() const { return Type; }
	bool IsNumeric() const;
	FString ToString() const;
	// Sets the value of a type from its text; false (and nothing changed) when the text does not fit.
	bool FromString(EOnlineKeyValuePairDataType::Type InType, const FString& Text);

	bool operator==(const FVariantData& Other) const;
	bool operator!=(const FVariantData& Other) const { return !(*this == Other); }
	// Numbers compare as numbers (across their types), texts by case, flags as 0 and 1; values
	// of different kinds compare only as "not equal".
	bool Compare(const FVariantData& Other, EOnlineComparisonOp::Type Op) const;

private:
	EOnlineKeyValuePairDataType::Type Type = EOnlineKeyValuePairDataType::Empty;
	union
	{
		int32 AsInt;
		int64 AsInt64;
		float AsFloat;
		double AsDouble;
		bool AsBool;
	} Value = {0};
	FString AsString;
};
