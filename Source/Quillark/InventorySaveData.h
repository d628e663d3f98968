#pragma once

#include "CoreMinimal.h"
#include "InventoryWeaponTraitData.h"
#include "LargeInteger.h"
#include "Templates/SubclassOf.h"
#include "InventorySaveData.generated.h"

class AActor;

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

// A carried item a suspended run recreates: the item actor's class and the pickup it came from.
USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedConsumableData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	TSubclassOf<AActor> Item;

	UPROPERTY(SaveGame)
	TSubclassOf<AActor> Collectible;

	bool operator==(const FSerializedConsumableData& Other) const = default;
};

// The inventory's part of a suspended run: the run's counters, the pending unlocks and the
// carried items not used up. X-rays and the skill layout are not kept.
USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedInventoryData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	TArray<int32> Keys;

	UPROPERTY(SaveGame)
	TArray<FName> PendingUnlockItems;

	UPROPERTY(SaveGame)
	TArray<FSerializedConsumableData> Consumables;
};
