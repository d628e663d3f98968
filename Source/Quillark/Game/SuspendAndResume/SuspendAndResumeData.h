#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTransitionInfo.h"
#include "Game/Biomes/HouseManagerData.h"
#include "Game/LevelGen/LevelDressing.h"
#include "Game/Player/PlayerStateSaveData.h"
#include "Game/Player/ProgressManagerSaveData.h"
#include "SuspendAndResumeData.generated.h"

// What a suspended run keeps so it can be resumed.
USTRUCT(BlueprintType)
struct QUILLARK_API FSuspendAndResumeData
{
	GENERATED_BODY()

	// The local player's state, as its character writes and reads it.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	FPlayerStateSaveData PlayerStateData;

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
