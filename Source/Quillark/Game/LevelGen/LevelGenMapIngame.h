#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenLocatorActorLoader.h"
#include "Game/LevelGen/LevelGenRoomBoundsTree.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "LevelGenMapIngame.generated.h"

class AActor;
class ALevelGenRoomStreamingActor;
class ULevel;
class ULevelGenMap;
struct FLevelGenMapLocatorInstance;

// The loaders of one locator spawn request; they run one after another.
USTRUCT()
struct QUILLARK_API FLocatorSpawnGroup
{
	GENERATED_BODY()

	FGuid GroupID;

	UPROPERTY()
	int32 RoomIndex = -1;

	UPROPERTY()
	ELocatorSpawnMode SpawnMode = ELocatorSpawnMode::InitialSpawn;

	// Still to finish; the first one is loading.
	UPROPERTY()
	TArray<ALevelGenLocatorActorLoader*> LocatorActorLoaders;

	FSimpleDelegate OnComplete;
};

/**
 * The in-game view of a generated map: which room a position, an actor or a streamed level
 * belongs to, room names, teleport points and the map's bounds. Position lookups go through a
 * grid of the rooms' boxes and count a position only inside a room's collision mesh, so a room
 * without triangles holds no position. The grid is built by RebuildSpatialStructures; until
 * then no position is in any room.
 */
UCLASS(BlueprintType)
class QUILLARK_API ULevelGenMapIngame : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Map")
	ULevelGenMap* MapData = nullptr;

	// One streaming actor per room index; slots may be null.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Map")
	TArray<ALevelGenRoomStreamingActor*> RoomLevels;

	// Destroyed when the level shuts down.
	UPROPERTY()
	TArray<TWeakObjectPtr<AActor>> CleanupActors;

	// Builds the position grid from MapData again; call it whenever MapData's rooms change.
	void RebuildSpatialStructures();
	const FLevelGenRoomBoundsTree& GetBoundsTree() const { return BoundsTree; }

	UFUNCTION(BlueprintPure, Category = "Map")
	int32 GetRoomCount() const;
	// The room's name; "<unknown>" for an index outside the map.
	UFUNCTION(BlueprintPure, Category = "Map")
	FString GetRoomName(int32 RoomIndex) const;

	// The room whose mesh holds Position, DesiredRoom first where rooms overlap; -1 for none.
	// Allocates nothing.
	UFUNCTION(BlueprintPure, Category = "Map")
	int32 GetPositionRoomIndex(const FVector& Position, int32 DesiredRoom) const;
	// Every room whose mesh holds Position, in ascending order.
	UFUNCTION(BlueprintPure, Category = "Map")
	TArray<int32> GetPositionRoomIndexes(const FVector& Position) const;
	// The room whose box lies nearest Position (the lower index on a tie); -1 without rooms.
	int32 GetClosestRoomIndex(const FVector& Position) const;

	// The room one of whose sublevels is Level, -1 for none.
	int32 GetLevelRoomIndex(const ULevel* Level) const;
	// The room of the level the actor was loaded in; -1 for an actor outside any room's level.
	UFUNCTION(BlueprintPure, Category = "Map")
	int32 GetActorRoomIndex(const AActor* Actor) const;
	UFUNCTION(BlueprintPure, Category = "Map")
	FString GetActorRoomName(const AActor* Actor) const;
	// The room at the actor's root location (PreferredRoomIndex first), else the room of its level.
	int32 DetermineActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex) const;

	// The lowest room whose name is RoomName, ignoring case; -1 for none.
	UFUNCTION(BlueprintCallable, Category = "Map")
	int32 GetRoomIndexByName(const FString& RoomName) const;
	// The room's placement; the identity for an index outside the map.
	UFUNCTION(BlueprintPure, Category = "Map")
	FTransform GetRoomTransform(int32 RoomIndex) const;
	// The placement of the room GetRoomIndexByName finds; false, and the identity, without one.
	UFUNCTION(BlueprintCallable, Category = "Map")
	bool GetRoomTransformByName(const FString& RoomName, FTransform& OutTransform) const;
	// The room joined to CurrentRoom whose box lies nearest the centre of CurrentRoom's box (the
	// first of the map's neighbour set on a tie); -1 without one.
	UFUNCTION(BlueprintPure, Category = "Map")
	int32 GetClosestNeighborIndex(int32 CurrentRoom) const;
	// OffsetFromDoor along the first door joining the two rooms, pointing from RoomIndex towards
	// NextRoomIndex, and the door's own rotation. False when no door joins them.
	UFUNCTION(BlueprintPure, Category = "Map")
	bool GetExitDoorLocation(int32 RoomIndex, int32 NextRoomIndex, float OffsetFromDoor, FVector& Outlocation, FRotator& OutRotation) const;

	// A point to put a player in the room: its first locator (leaving out "Emptydoor" ones), else
	// 200 units out along the first door joining it to another room. False when there is neither.
	UFUNCTION(BlueprintPure, Category = "Map")
	bool GetRoomTeleportLocation(int32 RoomIndex, FVector& Outlocation, FRotator& OutRotation) const;

	// The box around every room; invalid before a room has collision.
	UFUNCTION(BlueprintPure, Category = "Map")
	FBox GetMapBounds() const;
	// The room's streaming actor; null for an index outside RoomLevels or an empty slot.
	ALevelGenRoomStreamingActor* GetRoomStreamingActor(int32 RoomIndex) const;
	// The same for content: also null for an actor being destroyed.
	UFUNCTION(BlueprintCallable, Category = "Map")
	ALevelGenRoomStreamingActor* GetRoomStreamingActorByIndex(int32 RoomIndex) const;

	// Listed again when already listed; a destroyed actor is skipped at shutdown.
	UFUNCTION(BlueprintCallable, Category = "Map")
	void RegisterActorForShutdownCleanup(AActor* Actor);
	UFUNCTION(BlueprintCallable, Category = "Map")
	void DestroyRegisteredShutdownActors();

	// Spawns the actors of the locators the mode selects (InitialSpawn: every room's level-start
	// locators, RoomIndex -1; RoomActivated: the room's), one loader after the other, then runs
	// OnComplete once. A request without a map drops OnComplete unrun.
	void SpawnLocatorActors(UWorld* World, ELocatorSpawnMode Mode, int32 RoomIndex, FSimpleDelegate OnComplete);
	// Every loader's report; also starts a group's first loader (with a null loader).
	UFUNCTION()
	void OnLocatorActorSpawned(FGuid GroupdID, ALevelGenLocatorActorLoader* LocatorActorLoader, AActor* SpawnedActor);
	// Spawn requests made for the room.
	int32 GetLocatorSpawnCount(int32 RoomIndex) const { const int32* Count = LocatorSpawnCounts.Find(RoomIndex); return Count ? *Count : 0; }

	UPROPERTY(Transient)
	TArray<FLocatorSpawnGroup> LocatorSpawnGroups;

private:
	// Answers only for the map it was built from: after MapData is replaced, nothing until rebuilt.
	bool IsBoundsTreeCurrent() const;
	bool ShouldSpawnLocator(const UWorld* World, const FLevelGenMapLocatorInstance& Locator, ELocatorSpawnMode Mode, int32 RoomIndex) const;
	bool PassesDressingFilter(const UWorld* World, const FLevelGenMapLocatorInstance& Locator, int32 RoomIndex) const;

	FLevelGenRoomBoundsTree BoundsTree;
	TMap<int32, int32> LocatorSpawnCounts;
};
