/*
 * Holds one trait's name, level and progress as a saved record, with both numbers starting at
 * zero.
 */
#pragma once

#include "CoreMinimal.h"
#include "InventoryWeaponTraitData.generated.h"

// Progress of one weapon trait kept in the inventory.
USTRUCT(BlueprintType)
struct QUILLARK_API FInventoryWeaponTraitData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName Name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 UnlockedLevel = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 NextLevelProgress = 0;

	// FInventorySaveData's defaulted comparison needs this to compare its trait arrays.
	bool operator==(const FInventoryWeaponTraitData& Other) const = default;
};
