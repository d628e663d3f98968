/*
 * Declares a row with one bool flag, read by reflection; a bool has no "both" state, so each row
 * gives exactly one flag set.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "CitadelLevelGenInfo.generated.h"

// The layout flags of Citadel's level-gen rows.
USTRUCT(BlueprintType)
struct QUILLARK_API FCitadelLevelGenInfo : public FLevelGenInfoBase
{
	GENERATED_BODY()

	FCitadelLevelGenInfo() { Biome = EBiome::Citadel; }
	virtual UScriptStruct* ActualStaticStruct() const override { return StaticStruct(); }

	UPROPERTY(EditAnywhere, Category = "Flags")
	bool CitadelFirstplay = false;
};
