#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTransitionInfo.h"
#include "Game/Biomes/HouseManagerData.h"
#include "Game/LevelGen/LevelDressing.h"
#include "Game/Player/ProgressManagerSaveData.h"
#include "SuspendAndResumeData.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FSuspendSafeLocationData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FVector SafeLocation = FVector::ZeroVector;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FSuspendPlayerStateData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FSuspendSafeLocationData SafeLocationData;
};

// What a suspended run keeps so it can be resumed.
USTRUCT(BlueprintType)
struct QUILLARK_API FSuspendAndResumeData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FSuspendPlayerStateData PlayerStateData;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FProgressManagerSaveData ProgressManagerData;

	// Each room's dressing choice, by room index.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	TMap<int32, FSublevelSelectorSaveData> SublevelSelectorData;

	// Where the running biome stood and the layout it loaded, so a resume rebuilds it there.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	FBiomeTransitionData BiomeTransitionData;

	// Whether the player was in the house, had been, and whether it was locked.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	FHouseManagerData HouseData;
};
