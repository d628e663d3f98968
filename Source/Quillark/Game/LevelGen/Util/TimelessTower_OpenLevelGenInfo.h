/*
 * Adds two EFlagOption flags to the shared level-gen row and presets its biome to
 * TimelessTower_Open.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/FlagOption.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "TimelessTower_OpenLevelGenInfo.generated.h"

// The layout flags of TimelessTower_Open's level-gen rows.
USTRUCT(BlueprintType)
struct QUILLARK_API FTimelessTower_OpenLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FTimelessTower_OpenLevelGenInfo() { Biome = EBiome::TimelessTower_Open; }
	// Resolves to this struct rather than the base, so a caller with a base reference can still
	// find both flags.
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption TTPersistentStage2 = EFlagOption::EBoth;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption TT_Trailer_Run = EFlagOption::EBoth;
};
