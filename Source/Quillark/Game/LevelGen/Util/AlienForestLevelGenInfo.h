/*
 * Declares a table row whose own reflected fields are the flags its layouts are generated for. The
 * constructor tags the row with its biome, and GetFlagCombinations finds the fields through
 * ActualStaticStruct, so a UPROPERTY added here becomes a flag. Declaration order sets the digit
 * order of the report's flag strings.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/FlagOption.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "AlienForestLevelGenInfo.generated.h"

// The layout flags of AlienForest's level-gen rows.
USTRUCT(BlueprintType)
struct QUILLARK_API FAlienForestLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FAlienForestLevelGenInfo() { Biome = EBiome::AlienForest; }
	// Without this override the base's struct would be reflected, and NumberOfMaps and
	// bChallengeMode would be taken for flags.
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool FirstPlay = false;

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool BladeIntro = false;

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool ActComplete02 = false;

	// Set to EBoth, this doubles the row's flag sets, which the bools above cannot do.
	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption ChaserIntro = EFlagOption::EFalse;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption FirstTimeSecondPlay = EFlagOption::EFalse;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption AltFireIntroduced = EFlagOption::EFalse;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption SeenMaterializer = EFlagOption::EFalse;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption MistIntroduced = EFlagOption::EFalse;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption ParasiteIntro = EFlagOption::EFalse;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption MistGatePassed = EFlagOption::EFalse;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption CitadelGateVO = EFlagOption::EFalse;

	UPROPERTY(EditAnywhere, Category = "Flags")
	EFlagOption HouseKeyFound = EFlagOption::EFalse;
};
