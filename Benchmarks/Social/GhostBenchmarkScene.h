#pragma once

// The ghost benchmarks' world: a game world with its game state, a social manager and a ghost
// manager that asks the benchmark for the rooms' levels; and a generated map of rooms around
// room 0.
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GhostManagerBenchmarkTypes.h"
#include "Math/RandomStream.h"
#include "Math/TranslationMatrix.h"

struct FGhostScene
{
	explicit FGhostScene(const TCHAR* MapName)
	{
		World = UWorld::CreateWorld(EWorldType::Game, false, MapName);
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		World->SetGameState(World->SpawnActor<ACorvainGameState>());
		Owner = NewObject<UBenchmarkWorldOwner>();
		Owner->AddToRoot();
		Owner->World = World;
		Social = NewObject<UCorvainSocialManager>(Owner);
		Ghosts = NewObject<UBenchmarkGhostManager>(Social);
		Ghosts->AddToRoot();
		Ghosts->Initialize(Social);
	}

	~FGhostScene()
	{
		Ghosts->RemoveFromRoot();
		Owner->RemoveFromRoot();
		World->DestroyWorld(false);
	}

	UWorld* World = nullptr;
	UBenchmarkWorldOwner* Owner = nullptr;
	UCorvainSocialManager* Social = nullptr;
	UBenchmarkGhostManager* Ghosts = nullptr;
};

// Rooms scattered within 400,000 units of room 0, each joined to it by a door; every fifth room
// has no level (so no avenge spawner). The map becomes the biome manager's current one.
inline void BuildStarMap(FGhostScene& Scene, int32 Rooms)
{
	ACorvainGameState* GameState = Scene.World->GetGameState<ACorvainGameState>();
	ULevelGenMapIngame* Map = NewObject<ULevelGenMapIngame>(Scene.Owner);
	Map->MapData = NewObject<ULevelGenMap>(Map);
	FRandomStream Random(11);
	for (int32 Room = 0; Room < Rooms; ++Room)
	{
		ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map->MapData);
		Info->RoomName = FString::Printf(TEXT("Room%d"), Room);
		FLevelGenMapRoomInstance& Instance = Map->MapData->Rooms.AddDefaulted_GetRef();
		Instance.Room = Info;
		Instance.RoomTrn = FTranslationMatrix(FVector(Random.FRandRange(-400000.f, 400000.f), Random.FRandRange(-400000.f, 400000.f), 0.f));
		// Every fifth room has no avenge spawner.
		Scene.Ghosts->RoomLevels.Add(Room, Room % 5 == 4 ? nullptr : Scene.World->PersistentLevel);
		if (Room > 0)
		{
			FLevelGenMapDoorInstance& Door = Map->MapData->UsedDoors.AddDefaulted_GetRef();
			Door.RoomIndex = 0;
			Door.RoomIndexDest = Room;
		}
	}
	GameState->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
}
