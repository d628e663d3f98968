#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTransitionInfo.h"
#include "Game/Biomes/HouseManagerData.h"
#include "Game/LevelGen/LevelDressing.h"
#include "Game/LevelGen/LevelGenMapData.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManagerData.h"
#include "Game/Player/PlayerStateSaveData.h"
#include "Game/Player/ProgressManagerSaveData.h"
#include "Game/Social/SocialGhostManagerData.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "SuspendAndResumeData.generated.h"

// What a suspended run keeps so it can be resumed. Stored by property name and type: a field
// added later keeps its name.
USTRUCT(BlueprintType)
struct QUILLARK_API FSuspendAndResumeData
{
	GENERATED_BODY()

	// Local time of the resume point, stamped after a successful save.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, meta = (EditConst))
	FDateTime ResumePointCreationTime;

	// The active biome's room records only.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, meta = (EditConst))
	TArray<FBiomeData> PersistenceBiomeData;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FProgressManagerSaveData ProgressManagerData;

	// Each room's dressing choice, by room index.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	TMap<int32, FSublevelSelectorSaveData> SublevelSelectorData;

	// Where the running biome stood and the layout it loaded, so a resume rebuilds it there.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	FBiomeTransitionData BiomeTransitionData;

	// Stored for completeness; a resumed run applies none of it.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	FRadudRoomActivationManagerData RadudRoomActivationData;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FLevelGenMapData LevelGenMapData;

	// The local player's state, as its character writes and reads it.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	FPlayerStateSaveData PlayerStateData;

	// Whether the player was in the house, had been, and whether it was locked.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	FHouseManagerData HouseData;

	// The game instance's cycle flags, whole.
	UPROPERTY(BlueprintReadOnly, SaveGame)
	TSet<FName> CycleFlags;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FSocialGhostManagerData SocialGhostManagerData;
};
