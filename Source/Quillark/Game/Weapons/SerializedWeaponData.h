/*
 * Holds a weapon's saved form as plain data: its class and level with lists of traits and stat
 * blocks. The fields are marked SaveGame, so an archive limited to save game properties includes
 * them. Unreal matches tagged properties by name, so a renamed field loses its saved value unless
 * a redirect maps it, and a field absent from a save keeps its default.
 */
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "SerializedWeaponData.generated.h"

class APlayerWeapon;

USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedWeaponTraitData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	uint8 Type = 0;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	uint8 Slot = 0;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	int32 Level = 0;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	int32 UnlockGoal = 0;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	int32 UnlockProgress = 0;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedWeaponStatBlockData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	uint8 Type = 0;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	int32 Level = 0;
};

// The save game's record of the player's weapon, filled and read by content.
USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedWeaponData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	TSubclassOf<APlayerWeapon> WeaponClass;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	int32 WeaponLevel = 0;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	TArray<FSerializedWeaponTraitData> Traits;

	// Neither this list nor Traits rules out two entries with the same Type.
	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Weapon")
	TArray<FSerializedWeaponStatBlockData> StatBlocks;
};
