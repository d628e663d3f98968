/*
 * Adds two on/off flags to the shared level-gen row and presets its biome to UnderwaterRuins.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "UnderwaterRuinsLevelGenInfo.generated.h"

// The layout flags of UnderwaterRuins's level-gen rows.
USTRUCT(BlueprintType)
struct QUILLARK_API FUnderwaterRuinsLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FUnderwaterRuinsLevelGenInfo() { Biome = EBiome::UnderwaterRuins; }
	// Gives this struct's own reflection data even through a base reference; the base's would lack
	// both flags.
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool UR_FirstPlay = false;

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool EyeOfTruthIntro = false;
};
