/*
 * Declares a row that adds no reflected fields, so GetFlagCombinations yields a single empty set
 * and its flag string is empty.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "NightmareLevelGenInfo.generated.h"

// Nightmare's level-gen rows: no layout flags.
USTRUCT(BlueprintType)
struct QUILLARK_API FNightmareLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FNightmareLevelGenInfo() { Biome = EBiome::Nightmare; }
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }
};
