#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Spawning/MaterializerInterface.h"
#include "Game/Biomes/BiomeTypes.h"
#include "RoomOverseer.generated.h"

/**
 * The overseer every room level carries: it activates its room and spawns its enemies. Its
 * statics answer which room an actor is in for the whole game: a moving actor belongs to the
 * room whose volume holds it and falls back to the room it came from unless a room tracker owns
 * its membership; a fixed actor belongs to the room that owns its level. Outside generated maps
 * every actor is in room 0. Nothing is cached: each call asks the current map afresh.
 */
UCLASS()
class QUILLARK_API ARoomOverseer : public AActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	// A game world that runs no generated map: a single hand-made room. False without a game state.
	static bool IsSingleRoomPIE(const UObject* Object);
	// A game world that runs a generated map.
	static bool IsGeneratedMapRunning(const UObject* Object);

	// The actor's room: its own room for an overseer, else by its mobility as described above;
	// -1 for a null or dying actor or without a map. PreferredRoomIndex wins where rooms overlap.
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	static int32 GetActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex);
	// The room that owns the actor's level.
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	static int32 GetActorOriginRoomIndex(const AActor* Actor);
	// Every room whose volume holds the actor, in the map's order.
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	static TArray<int32> GetActorRoomIndexes(const AActor* Actor);
	// The room's neighbours and the rooms sharing one of its room-group tags; never the room itself.
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "WorldContextObject"))
	static TArray<int32> GetOtherRoomIndexesFromRoomCluster(const UObject* WorldContextObject, int32 RoomInCluster);
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	static bool IsActorInsideRoomVolumeByRoomIndex(int32 RoomIndex, const AActor* ActorToTest);
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	bool IsActorInsideRoomVolume(const AActor* ActorToTest) const;
	// Whether a player was last recorded in the room; no volume test, whatever the name says.
	UFUNCTION(BlueprintPure, Category = "Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool IsAnyPlayerInsideRoomVolume(const UObject* WorldContextObject, int32 RoomIndex);
	// The room of the overseer's own level; 0 in single-room play.
	UFUNCTION(BlueprintPure, Category = "Rooms")
	int32 GetRoomIndex() const;

	// Announces the overseer to the master overseer as its room's owner, at once or as soon as
	// the master overseer is ready.
	void MapCompleteInitializations();
	// Whether the overseer acts in the active biome: ActiveBiomes is empty or holds it.
	bool IsCorrectBiome() const;

	// A first player activation counts as a combat-room activation; copied into the room's
	// record when the overseer announces itself.
	UPROPERTY(EditAnywhere, Category = "Room")
	bool bCombatRoom = true;

	// The overseer acts only in these biomes; empty means every biome.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Room")
	TArray<EBiome> ActiveBiomes;

	// Copied into the room's record when the overseer announces itself.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room")
	bool bRoomActivatesAdjacentOpenAreas = false;

private:
	static int32 TryFindActorLocationRoomIndex_Internal(const AActor* Actor, int32 PreferredRoomIndex);
	static int32 TryFindActorOriginRoomIndex_Internal(const AActor* Actor);

	// Set at BeginPlay: the world runs no generated map.
	UPROPERTY(EditAnywhere, Category = "Room")
	bool bIsSingleRoomPIE = true;

	// Spawns a room actor on the authority, or null. An enemy with a filled record takes its
	// elite flag, identifier and lockdown settings from it, otherwise it rolls elite from the
	// players' chance; a materializer takes the record's trigger settings before it is finished.
	// The actor is counted as spawned by its room (the context overseer's when it stands in none).
	UFUNCTION(BlueprintCallable, Category = "Room", meta = (WorldContext = "WorldContextObject"))
	static AActor* SpawnRoomActor(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FVector SpawnLocation,
		FRotator SpawnRotation, FCategoryMaterializerSpawnInfo SpawnMaterializerInfo);
};
