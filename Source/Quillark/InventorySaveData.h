#pragma once

#include "CoreMinimal.h"
#include "InventoryWeaponTraitData.h"
#include "LargeInteger.h"
#include "InventorySaveData.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FInventoryGameplayAbility
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName AbilityName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 AbilityLevel = 0;

	bool operator==(const FInventoryGameplayAbility& Other) const = default;
};

// The player's inventory as the save game keeps it.
USTRUCT(BlueprintType)
struct QUILLARK_API FInventorySaveData
{
	GENERATED_BODY()

	// Deprecated: no longer stored.
	UPROPERTY(meta = (DeprecatedProperty))
	TArray<FName> PendingUnlockItems;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FName> UnlockedItems;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FName> NewItems;

	// Deprecated: no longer stored.
	UPROPERTY(meta = (DeprecatedProperty))
	FLargeInteger MoneyBank;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<int32> Keys;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<int32> KeysBank;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FName> UnlockedMetaModifiers;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FName> NewMetaModifiers;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FName> UsedMetaModifiers;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FName> FutureMetaModifiers;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FInventoryGameplayAbility> GameplayAbilities;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FInventoryWeaponTraitData> WeaponTraits;

	FInventorySaveData();

	bool operator==(const FInventorySaveData& Other) const = default;
};
