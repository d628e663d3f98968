/*
 * Declares a row with a single bool flag beside the base's settings; a non-challenge row gives the
 * flag string "1" with it set, otherwise "0".
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "IceComplexLevelGenInfo.generated.h"

// The layout flags of IceComplex's level-gen rows.
USTRUCT(BlueprintType)
struct QUILLARK_API FIceComplexLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FIceComplexLevelGenInfo() { Biome = EBiome::IceComplex; }
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool IceFirstPlay = false;
};
