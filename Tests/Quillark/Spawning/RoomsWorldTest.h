#pragma once

#include "CoreMinimal.h"
#include "World/GameWorldTest.h"

class ACorvainGameState;
class ALevelGenBaseActor;
class ALevelGenRoomStreamingActor;
class ARoomOverseer;
class UBiomeManager;
class ULevel;
class ULevelGenMap;
class ULevelGenMapIngame;
class UMasterOverseer;
class URoomEventRecorder;

/*
 * A game world handed a generated map of a few box rooms in a row along X: room i is a box of
 * RoomSize around (i * RoomSpacing, 0, 0), so RoomSpacing - RoomSize lies between two rooms. Each
 * room has its streaming actor in the level actor's RoomActors; rooms i and i + 1 are joined.
 * StartBiome enters AlienForest with the map and runs it, so the master overseer makes the
 * records and binds the room events; the rooms start hidden.
 */
class FRoomsWorldTest : public FGameWorldTest
{
protected:
	virtual UClass* GameModeClass() const override;
	virtual const TCHAR* MapName() const override { return TEXT("RoomsTest"); }
	virtual void TearDown() override;

	static constexpr float RoomSpacing = 1200.f;
	static constexpr float RoomSize = 1000.f;

	void MakeRooms(int32 NumRooms);
	void StartBiome();

	// The room's streaming actor takes the matching state and raises the room event: "Loaded",
	// "BeginShow", "Shown", "BeginHide" or "Hidden".
	void RaiseRoomEvent(int32 Room, const FString& Event);
	void Show(int32 Room);
	// A streamed level of the room (a shipped room map), and an actor in it at Location.
	ULevel* GiveRoomALevel(int32 Room);
	AActor* SpawnInLevel(ULevel* Level, const FVector& Location, bool bMovable);
	ARoomOverseer* SpawnOverseer(int32 Room);

	FVector RoomCenter(int32 Room) const { return FVector(Room * RoomSpacing, 0.f, 0.f); }
	ACorvainGameState* GameState() const;
	UMasterOverseer* Overseer() const;
	UBiomeManager* Biomes() const;
	URoomEventRecorder* Listen();

	ULevelGenMap* Map = nullptr;
	ULevelGenMapIngame* MapView = nullptr;
	ALevelGenBaseActor* LevelGen = nullptr;
	TArray<ALevelGenRoomStreamingActor*> Rooms;
	TArray<UObject*> Rooted;
	int32 NextLevelInstance = 1;
};
