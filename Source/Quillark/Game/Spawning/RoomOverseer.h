#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Spawning/MaterializerInterface.h"
#include "RoomOverseer.generated.h"

// Activates a room and spawns its enemies; its statics answer which room an actor is in.
UCLASS()
class QUILLARK_API ARoomOverseer : public AActor
{
	GENERATED_BODY()

public:
	// Play of a single hand-made room: a level that boots as SingleRoomPIE (or has no biome
	// manager) and has no generated map.
	static bool IsSingleRoomPIE(const UObject* WorldContextObject);

	// The actor's room: 0 in single-room play, -1 for an invalid actor or without a map. Where
	// rooms overlap at the actor's location, PreferredRoomIndex wins when it holds the location.
	static int32 GetActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex);

	// Whether a player was last recorded in the room (no volume test); false without a progress
	// manager.
	UFUNCTION(BlueprintPure, Category = "Room", meta = (WorldContext = "WorldContextObject"))
	static bool IsAnyPlayerInsideRoomVolume(const UObject* WorldContextObject, int32 RoomIndex);

	// Spawns a room actor on the authority, or null. An enemy with a filled record takes its
	// elite flag, identifier and lockdown settings from it, otherwise it rolls elite from the
	// players' chance; a materializer takes the record's trigger settings before it is finished.
	UFUNCTION(BlueprintCallable, Category = "Room", meta = (WorldContext = "WorldContextObject"))
	static AActor* SpawnRoomActor(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FVector SpawnLocation,
		FRotator SpawnRotation, FCategoryMaterializerSpawnInfo SpawnMaterializerInfo);
};
