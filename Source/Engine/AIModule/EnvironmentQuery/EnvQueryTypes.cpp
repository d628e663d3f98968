#include "EnvironmentQuery/EnvQueryTypes.h"

#include <cstring>

void FEnvQueryResult::AddItemLocation(const FVector& Location)
{
	const int32 Offset = RawData.Num();
	RawData.AddUninitialized(sizeof(FVector));
	std::memcpy(RawData.GetData() + Offset, &Location, sizeof(FVector));
	Items.Add(FEnvQueryItem(Offset));
}

FVector FEnvQueryResult::GetItemAsLocation(int32 Index) const
{
	if (!Items.IsValidIndex(Index) || Items[Index].DataOffset < 0 || Items[Index].DataOffset + int32(sizeof(FVector)) > RawData.Num())
	{
		return FVector::ZeroVector;
	}
	FVector Location;
	std::memcpy(&Location, RawData.GetData() + Items[Index].DataOffset, sizeof(FVector));
	return Location;
}

void FEnvQueryResult::GetAllAsLocations(TArray<FVector>& OutLocations) const
{
	OutLocations.Reset(Items.Num());
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		OutLocations.Add(GetItemAsLocation(Index));
	}
}
