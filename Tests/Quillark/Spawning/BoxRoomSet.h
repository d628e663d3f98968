#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"

class ALevelGenBaseActor;
class ALevelGenRoomStreamingActor;
class ULevel;
class ULevelGenMap;
class ULevelGenMapIngame;

/*
 * A generated map of a few box rooms in a row along X, made in one world: room i is a box of
 * RoomSize around (i * RoomSpacing, 0, 0), so RoomSpacing - RoomSize lies between two rooms. Each
 * room has its streaming actor in the level actor's RoomActors; rooms i and i + 1 are joined.
 * StartBiome enters AlienForest with the map and runs it, so the master overseer makes the
 * records and binds the room events; the rooms start hidden. A net pair makes one set a peer, as
 * each peer boots the same layout.
 */
struct FBoxRoomSet
{
	static constexpr float RoomSpacing = 1200.f;
	static constexpr float RoomSize = 1000.f;

	void MakeRoomsIn(UWorld& InWorld, int32 NumRooms);
	void StartBiome() const;

	// The room's streaming actor takes the matching state and raises the room event: "Loaded",
	// "BeginShow", "Shown", "BeginHide" or "Hidden".
	void RaiseRoomEvent(int32 Room, const FString& Event) const;
	void Show(int32 Room) const;
	void Hide(int32 Room) const;
	// A streamed level of the room (a shipped room map).
	ULevel* GiveRoomALevel(int32 Room);
	// The same, loaded and shown: its actors initialise and begin play as they spawn.
	ULevel* ShownLevel(int32 Room);

	// An actor placed in a level: loaded with it, carrying the GUID its level file gives; null
	// when its component destroyed it as an orphan.
	template <class T>
	T* Place(ULevel* Level, const FVector& Location, const FGuid& Guid) const
	{
		FActorSpawnParameters Parameters;
		Parameters.OverrideLevel = Level;
		Parameters.ObjectFlags = RF_WasLoaded;
		Parameters.bDeferConstruction = true;
		T* Actor = RoomsWorld->SpawnActor<T>(T::StaticClass(), FTransform(Location), Parameters);
		if (Actor == nullptr)
		{
			return nullptr;
		}
		Actor->template FindComponentByClass<UDespawnableActorComponent>()->UniqueActorGUID = Guid;
		Actor->FinishSpawning(FTransform(Location));
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed() ? Actor : nullptr;
	}

	static FVector RoomCenter(int32 Room) { return FVector(Room * RoomSpacing, 0.f, 0.f); }

	UWorld* RoomsWorld = nullptr;
	ULevelGenMap* Map = nullptr;
	ULevelGenMapIngame* MapView = nullptr;
	ALevelGenBaseActor* LevelGen = nullptr;
	TArray<ALevelGenRoomStreamingActor*> Rooms;
	int32 NextLevelInstance = 1;
};
