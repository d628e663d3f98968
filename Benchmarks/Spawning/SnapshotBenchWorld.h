#pragma once

// The world of the snapshot and resume-point benchmarks: it boots as a generated level (a boot
// map's name) with the box-room map (BoxRoomMap.h) and a level actor whose 60 shown streaming
// actors hold no levels, so every room actor is a tracked one, in a running AlienForest biome.
// SnapshotWorld() is the one the snapshot benchmarks share; a benchmark that changes the rooms
// for good makes its own under another boot map's name.
#include "BoxRoomMap.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Spawning/MasterOverseer.h"
#include "SnapshotBenchmarkTypes.h"
#include "UObject/UObjectGlobals.h"

struct FSnapshotWorld
{
	UWorld* World = nullptr;
	UMasterOverseer* Overseer = nullptr;
	ALevelGenBaseActor* LevelGen = nullptr;
	// The actors FillEveryRoom spawned; anything else of their class was spawned by a pass.
	TSet<const AActor*> RoomActors;

	explicit FSnapshotWorld(const TCHAR* MapName = TEXT("FastBoot_SnapshotBenchmark"))
	{
		using namespace BoxRoomMap;
		ProcessNewlyLoadedUObjects();
		World = UWorld::CreateWorld(EWorldType::Game, false, MapName);
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
		World->SetGameState(GameState);
		LevelGen = World->SpawnActor<ALevelGenBaseActor>();
		LevelGen->SetMapFinished(true);
		for (int32 Room = 0; Room < RoomsX * RoomsY; ++Room)
		{
			ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
			Streaming->RoomIndex = Room;
			// Shown: a restore respawns only into a room that is shown.
			Streaming->SetRoomStateForTesting(ERoomState::Visible);
			LevelGen->RoomActors.Add(Streaming);
		}
		// A running biome: its despawnables initialise as they begin play, and the master
		// overseer makes a record per streaming actor.
		UBiomeManager* Biomes = GameState->GetBiomeManager();
		Biomes->SetCurrentBiome(EBiome::AlienForest);
		LevelGen->FinishedMap = MakeMap(1);
		Biomes->SetCurrentBiomeMap(LevelGen->FinishedMap, LevelGen);
		Biomes->SetCurrentBiomeState(EBiomeState::Running);
		Overseer = GameState->GetMasterOverseer();
		FBiomeData& Biome = Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(Overseer));
		for (int32 Room = Biome.RoomPersistenceDatas.Num(); Room < RoomsX * RoomsY; ++Room)
		{
			Biome.RoomPersistenceDatas.Emplace(Room);
		}
	}

	ASnapshotBenchActor* SpawnTracked(int32 Room, int32 Index)
	{
		using namespace BoxRoomMap;
		const FVector At((Room % RoomsX) * RoomSpacing + 100.f + Index, (Room / RoomsX) * RoomSpacing + 100.f, RoomHeight * 0.5f);
		ASnapshotBenchActor* Actor = World->SpawnActor<ASnapshotBenchActor>(At, FRotator::ZeroRotator);
		Overseer->TransferTrackedActorRooms(Actor, -1, Room);
		return Actor;
	}

	// Every room tracks PerRoom actors, once per process.
	void FillEveryRoom(int32 PerRoom)
	{
		if (RoomActors.Num() > 0)
		{
			return;
		}
		for (int32 Room = 0; Room < BoxRoomMap::RoomsX * BoxRoomMap::RoomsY; ++Room)
		{
			for (int32 Index = 0; Index < PerRoom; ++Index)
			{
				RoomActors.Add(SpawnTracked(Room, Index));
			}
		}
	}

	FRoomSnapshot& Stored(int32 Room)
	{
		return Overseer->GetRoomPersistenceSnapshotByFingerprint(Room, UMasterOverseer::GetRoomSublevelFingerprint(World, Room));
	}
};

inline FSnapshotWorld& SnapshotWorld()
{
	static FSnapshotWorld Level;
	return Level;
}
