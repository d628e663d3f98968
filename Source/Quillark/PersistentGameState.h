/*
 * Plain value records for the save game: FPersistentGameState holds a list of FTutorialState
 * entries beside its biome and flag lists, and equality runs through both types, so a change
 * inside one tutorial entry makes the whole state differ.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "PersistentGameState.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FTutorialState
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName TutorialName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FDateTime TimeStamp;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bNew = false;

	// The time stamp and bNew count too, so two entries for the same tutorial can be unequal.
	bool operator==(const FTutorialState& Other) const = default;
};

// Progress that survives runs; GameplayFlags are the persistent flags.
USTRUCT(BlueprintType)
struct QUILLARK_API FPersistentGameState
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bNextShopClosed = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<EBiome> BiomesCompleted;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<EBiome> BiomesEntered;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FTutorialState> Tutorials;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FName> GameplayFlags;

	// Arrays compare in order: the same flags added in another order give unequal states.
	bool operator==(const FPersistentGameState& Other) const = default;
};
