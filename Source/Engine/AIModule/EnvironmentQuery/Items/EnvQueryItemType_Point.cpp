/*
 * Stores a location in a query's raw bytes as a plain FVector and reads it back. Values lie end to
 * end, sizeof(FVector) bytes apart, which is also the size reported to the query.
 */
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"

#include "EnvironmentQuery/EnvQueryTypes.h"

#include <cstring>

UEnvQueryItemType_Point::UEnvQueryItemType_Point()
{
	ValueSize = sizeof(FVector);
}

FVector UEnvQueryItemType_Point::GetValue(const uint8* RawData)
{
	FVector Value;
	std::memcpy(&Value, RawData, sizeof(FVector));
	return Value;
}

void UEnvQueryItemType_Point::SetValue(uint8* RawData, const FVector& Value)
{
	std::memcpy(RawData, &Value, sizeof(FVector));
}

void UEnvQueryItemType_Point::SetContextHelper(FEnvQueryContextData& ContextData, const FVector& SinglePoint)
{
	// The array overload does the work, so a single point has the same layout as a list of one.
	SetContextHelper(ContextData, TArray<FVector>({SinglePoint}));
}

void UEnvQueryItemType_Point::SetContextHelper(FEnvQueryContextData& ContextData, const TArray<FVector>& MultiplePoints)
{
	ContextData.ValueType = UEnvQueryItemType_Point::StaticClass();
	ContextData.NumValues = MultiplePoints.Num();
	// Zeroing is unnecessary because the loop overwrites each slot.
	ContextData.RawData.SetNumUninitialized(MultiplePoints.Num() * sizeof(FVector));
	for (int32 Index = 0; Index < MultiplePoints.Num(); ++Index)
	{
		SetValue(ContextData.RawData.GetData() + Index * sizeof(FVector), MultiplePoints[Index]);
	}
}
