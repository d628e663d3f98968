// The room statics on the box-room map (BoxRoomMap.h) in a world with the game's game state: a
// moving actor's room with its preferred room holding it (hit) or not (miss, so the map tests
// every room of the cell), for rooms of about 100, 1,000 and 5,000 triangles; and a room's actors
// for a room tracking 200.
#include "AllocationCounter.h"
#include "BoxRoomMap.h"
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"

#include <benchmark/benchmark.h>

namespace
{
	using namespace BoxRoomMap;

	// Room 25 (row 2, column 5); its middle lies in no other room.
	constexpr int32 MeasuredRoom = 25;

	struct FRoomQueryWorld
	{
		UWorld* World = nullptr;
		ACorvainGameState* GameState = nullptr;

		FRoomQueryWorld()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("RoomQueriesBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
		}

		// A moving actor in the middle of the measured room, on a map of rooms cut Cuts times.
		AActor* UseMap(int32 Cuts)
		{
			GameState->GetBiomeManager()->SetCurrentBiomeMap(MakeMap(Cuts), nullptr);
			AActor* Actor = World->SpawnActor<AActor>();
			USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
			Actor->SetRootComponent(Root);
			Root->RegisterComponent();
			const int32 X = MeasuredRoom % RoomsX;
			const int32 Y = MeasuredRoom / RoomsX;
			Actor->SetActorLocation(FVector(X * RoomSpacing + RoomSize * 0.5f, Y * RoomSpacing + RoomSize * 0.5f, RoomHeight * 0.5f));
			return Actor;
		}
	};

	FRoomQueryWorld& QueryWorld()
	{
		static FRoomQueryWorld Level;
		return Level;
	}

	void RunLookups(benchmark::State& State, int32 PreferredRoom)
	{
		AActor* Actor = QueryWorld().UseMap((int32)State.range(0));
		int64 Allocations = 0;
		int64 Hits = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			const int32 Room = ARoomOverseer::GetActorRoomIndex(Actor, PreferredRoom);
			Allocations += AllocationCounter::Stop();
			benchmark::DoNotOptimize(Room);
			Hits += Room == MeasuredRoom ? 1 : 0;
		}
		State.counters["allocations"] = static_cast<double>(Allocations);
		State.counters["found"] = benchmark::Counter(static_cast<double>(Hits), benchmark::Counter::kAvgIterations);
		State.counters["triangles_a_room"] = static_cast<double>(12 * State.range(0) * State.range(0));
		Actor->Destroy();
	}

	void BM_GetActorRoomIndexPreferredHit(benchmark::State& State)
	{
		RunLookups(State, MeasuredRoom);
	}
	BENCHMARK(BM_GetActorRoomIndexPreferredHit)->Arg(3)->Arg(9)->Arg(20)->Unit(benchmark::kNanosecond);

	void BM_GetActorRoomIndexPreferredMiss(benchmark::State& State)
	{
		RunLookups(State, MeasuredRoom + 1);
	}
	BENCHMARK(BM_GetActorRoomIndexPreferredMiss)->Arg(3)->Arg(9)->Arg(20)->Unit(benchmark::kNanosecond);

	void BM_GetRoomActors(benchmark::State& State)
	{
		FRoomQueryWorld& Level = QueryWorld();
		Level.UseMap(1);
		UMasterOverseer* Overseer = Level.GameState->GetMasterOverseer();
		FRoomPersistenceData& Record = Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(Overseer)).RoomPersistenceDatas.Emplace_GetRef(MeasuredRoom);
		for (int32 Index = 0; Index < 200; ++Index)
		{
			Record.TrackedActors.Add(Level.World->SpawnActor<AActor>());
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			const TArray<AActor*> Actors = UMasterOverseer::GetRoomActors(Level.World, MeasuredRoom);
			Allocations += AllocationCounter::Stop();
			benchmark::DoNotOptimize(Actors.Num());
		}
		State.counters["allocations"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_GetRoomActors)->Unit(benchmark::kMicrosecond);
}
