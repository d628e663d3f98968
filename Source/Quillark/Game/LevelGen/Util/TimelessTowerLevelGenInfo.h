/*
 * Adds two EFlagOption flags to the shared level-gen row and presets its biome to TimelessTower.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/FlagOption.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "TimelessTowerLevelGenInfo.generated.h"

// The layout flags of TimelessTower's level-gen rows.
USTRUCT(BlueprintType)
struct QUILLARK_API FTimelessTowerLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FTimelessTowerLevelGenInfo() { Biome = EBiome::TimelessTower; }
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption TTPersistentStage1 = EFlagOption::EBoth;

	// Declared apart from the field of the same name in FTimelessTower_OpenLevelGenInfo, so a new
	// default here does not reach that one.
	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption TT_Trailer_Run = EFlagOption::EBoth;
};
