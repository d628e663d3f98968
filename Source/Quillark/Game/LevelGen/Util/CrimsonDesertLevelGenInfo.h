/*
 * Declares a row with three bool flags, found by reflection in declaration order, which is also
 * their digit order in the report: with only TankIntro set, a non-challenge row's flag string is
 * "010".
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "CrimsonDesertLevelGenInfo.generated.h"

// The layout flags of CrimsonDesert's level-gen rows.
USTRUCT(BlueprintType)
struct QUILLARK_API FCrimsonDesertLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FCrimsonDesertLevelGenInfo() { Biome = EBiome::CrimsonDesert; }
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool DesertIntro = false;

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool TankIntro = false;

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool CDCave = false;
};
