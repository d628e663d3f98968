/*
 * Identifies a primary asset by two names, its type and its own, in small value types that
 * compare, print and hash by those names alone.
 */
#pragma once

#include "CoreMinimal.h"
#include "PrimaryAssetId.generated.h"

// The kind of a primary asset ("Map", ...).
USTRUCT(BlueprintType)
struct ENGINE_API FPrimaryAssetType
{
	GENERATED_BODY()

	FPrimaryAssetType() = default;
	FPrimaryAssetType(FName InName)
		: Name(InName)
	{
	}

	FName GetName() const { return Name; }
	FString ToString() const { return Name.ToString(); }
	bool operator==(const FPrimaryAssetType& Other) const { return Name == Other.Name; }

	UPROPERTY()
	FName Name;
};

// A primary asset: its type and its name (for maps, the package path).
USTRUCT(BlueprintType)
struct ENGINE_API FPrimaryAssetId
{
	GENERATED_BODY()

	FPrimaryAssetId() = default;
	FPrimaryAssetId(FPrimaryAssetType InAssetType, FName InAssetName)
		: PrimaryAssetType(InAssetType)
		, PrimaryAssetName(InAssetName)
	{
	}

	// Both names are needed; a default-constructed id has None for each and is invalid.
	bool IsValid() const { return !PrimaryAssetType.GetName().IsNone() && !PrimaryAssetName.IsNone(); }
	// Type "Map" and name "/Game/Entry" give "Map:/Game/Entry".
	FString ToString() const { return PrimaryAssetType.ToString() + TEXT(":") + PrimaryAssetName.ToString(); }
	bool operator==(const FPrimaryAssetId& Other) const
	{
		return PrimaryAssetType == Other.PrimaryAssetType && PrimaryAssetName == Other.PrimaryAssetName;
	}

	UPROPERTY()
	FPrimaryAssetType PrimaryAssetType;

	UPROPERTY()
	FName PrimaryAssetName;
};

// Combines the same two names that operator== compares, so equal ids hash alike, as TMap and TSet
// keys must.
inline uint32 GetTypeHash(const FPrimaryAssetId& Id)
{
	return HashCombine(GetTypeHash(Id.PrimaryAssetType.GetName()), GetTypeHash(Id.PrimaryAssetName));
}
