#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "OfflineLevelGenPattern.generated.h"

// One unit of offline generation: a biome's layouts for one combination of its flags.
USTRUCT(BlueprintType)
struct QUILLARK_API FOfflineLevelGenPattern
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LevelGen")
	EBiome Biome = EBiome::NoBiome;

	// Maps for each template combination.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LevelGen")
	int32 NumberOfMaps = 0;

	// The gameplay flags set for these maps.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LevelGen")
	TArray<FName> Parameters;

	// Daily-challenge layouts, saved in the challenge folder.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LevelGen")
	bool bChallengeMode = false;

	// The template choices still to generate, one index per template set (-1: a set without
	// templates); the first is the one in use.
	TArray<TArray<int32>> TemplateCombinations;
};
