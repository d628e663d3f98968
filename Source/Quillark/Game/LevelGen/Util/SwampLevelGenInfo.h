/*
 * Adds one on/off flag to the shared level-gen row and presets its biome to Swamp.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "SwampLevelGenInfo.generated.h"

// The layout flags of Swamp's level-gen rows.
USTRUCT(BlueprintType)
struct QUILLARK_API FSwampLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FSwampLevelGenInfo() { Biome = EBiome::Swamp; }
	// StaticStruct names this struct, so code holding only the base can reach the flag.
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool FirstPlayInSwamp = false;
};
