#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenMapLocatorInstance.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "LevelGenMapData.generated.h"

// The map-level part of a suspended run.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenMapData
{
	GENERATED_BODY()

	// The map keeps no suspend state of its own: stored and loaded, never filled.
	UPROPERTY(SaveGame)
	TArray<FLevelGenMapLocatorInstance> Locators;

	// Where locators must not spawn again: the master overseer's exclusions at the save.
	UPROPERTY(SaveGame)
	TArray<FTransform> LocatorSpawnExclusions;

	// Doors the level generator spawned, by the place it spawned them: they have no room
	// tracker, so no room snapshot holds them.
	UPROPERTY(SaveGame)
	TMap<FVector, FDespawnedActorInfo> DoorSpecialCaseSuspendSerializations;
};
