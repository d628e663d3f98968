/*
 * Holds three save-game flags whose defaults describe a house that is unlocked and not yet
 * visited.
 */
#pragma once

#include "CoreMinimal.h"
#include "HouseManagerData.generated.h"

// The house state a suspended run keeps.
USTRUCT(BlueprintType)
struct QUILLARK_API FHouseManagerData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "House")
	bool InHouse = false;

	// Stays set after leaving, which is how a second entry is told apart.
	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "House")
	bool bBeenInHouse = false;

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "House")
	bool HouseLocked = false;
};
