// One player room change on a generated map of 100 rooms joined by 200 doors, 20 of them closed
// closing doors: the room's activation and the sweep over every player's open area.
#include "AllocationCounter.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Math/RandomStream.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 NumRooms = 100;
	constexpr int32 NumLinks = 200;
	constexpr int32 NumClosingDoors = 20;

	struct FActivationLevel
	{
		UWorld* World = nullptr;
		URadudRoomActivationManager* Manager = nullptr;
		// A walk along the map's links, visited one room change per iteration.
		TArray<int32> Walk;

		FActivationLevel()
		{
			// Registers the compiled-in classes, which has to happen before the first object is
			// made.
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("RoomActivationBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			Manager = GameState->GetRoomActivationManager();

			ULevelGenMapIngame* Map = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			Map->AddToRoot();
			Map->MapData = NewObject<ULevelGenMap>(Map);
			Map->MapData->Rooms.SetNum(NumRooms);
			// The fixed seed gives the same links, doors and walk on every run.
			FRandomStream Stream(4711);
			TArray<FIntPoint> Links;
			for (int32 Room = 1; Room < NumRooms; ++Room)
			{
				// Linking each room to a lower-numbered one makes the map connected: room 1 can
				// only draw room 0, room 2 draws 0 or 1, and so on. This takes 99 links.
				Links.Emplace(Stream.RandRange(0, Room - 1), Room);
			}
			while (Links.Num() < NumLinks)
			{
				const int32 A = Stream.RandRange(0, NumRooms - 1);
				const int32 B = Stream.RandRange(0, NumRooms - 1);
				// The remaining 101 links are random. A room paired with itself is drawn again,
				// but a pair may repeat, so 200 links can join fewer than 200 distinct pairs.
				if (A != B)
				{
					Links.Emplace(A, B);
				}
			}
			for (const FIntPoint& Link : Links)
			{
				FLevelGenMapDoorInstance& Door = Map->MapData->UsedDoors.AddDefaulted_GetRef();
				Door.RoomIndex = Link.X;
				Door.RoomIndexDest = Link.Y;
			}
			for (int32 Door = 0; Door < NumClosingDoors; ++Door)
			{
				// Drawn with replacement, so two closing doors can land on the same link.
				const FIntPoint& Link = Links[Stream.RandRange(0, Links.Num() - 1)];
				World->SpawnActor<ADoor>()->RadudSpawnInfo->SetRadudSpawnInfo(Link.X, Link.Y, nullptr);
			}
			GameState->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
			UMasterOverseer* Overseer = GameState->GetMasterOverseer();
			FBiomeData& Biome = Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(Overseer));
			for (int32 Room = 0; Room < NumRooms; ++Room)
			{
				Biome.RoomPersistenceDatas.Emplace(Room);
			}
			// A separate pass, so every room's persistence entry exists before the first room is
			// set ready.
			for (int32 Room = 0; Room < NumRooms; ++Room)
			{
				Overseer->SetRoomGameReady(Room, true);
			}
			int32 Room = 0;
			for (int32 Step = 0; Step < 64; ++Step)
			{
				Walk.Add(Room);
				const TSet<int32>& Neighbours = *Map->MapData->GetRoomNeighbors(Room);
				// The linking above leaves no room without a neighbour, so the upper bound is at
				// least 0. RandRange includes both ends, hence the minus one.
				Room = Neighbours.Array()[Stream.RandRange(0, Neighbours.Num() - 1)];
			}
			// A remote player stands still at the other end of the map.
			Manager->SetRemotePlayerRoom(World, 1, NumRooms - 1);
		}
	};

	void BM_PlayerRoomChange(benchmark::State& State)
	{
		// Built on the first call and kept for later ones, so the manager's state carries over
		// between runs.
		static FActivationLevel Level;
		int32 Step = 0;
		auto ChangeRoom = [&]
		{
			Level.Manager->SetLocalPlayerRoom(Level.World, Level.Walk[Step]);
			Level.Manager->ActivateAdjacentOpenAreas(Level.World, Level.Walk[Step]);
			// After entry 63 the walk wraps to room 0, a jump that need not follow a link.
			Step = (Step + 1) % Level.Walk.Num();
		};
		// Two full laps, 128 changes, let containers reach their working size before allocations
		// are counted. Step is back at 0 afterwards, as 128 is a multiple of 64.
		for (int32 Warm = 0; Warm < 2 * Level.Walk.Num(); ++Warm)
		{
			ChangeRoom();
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			ChangeRoom();
			Allocations += AllocationCounter::Stop();
		}
		// A plain total over the iterations, not an average, so even a rare allocation shows.
		State.counters["allocations"] = static_cast<double>(Allocations);
		// Taken after the last change, so it depends on where in the walk the iteration count
		// stopped.
		State.counters["active"] = static_cast<double>(Level.Manager->GetActiveRooms().Num());
	}
	BENCHMARK(BM_PlayerRoomChange)->Unit(benchmark::kMicrosecond);
}
