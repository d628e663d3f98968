// One frame of the master overseer's tracked-actor update on the box-room map (BoxRoomMap.h, 12
// triangles a room): 100, 500 or 2,000 actors with room trackers spread over the rooms, a twentieth
// of them stepping 150 units each frame, under the update methods 0 (parallel), 1 (game thread)
// and 2 (asynchronous: the frame takes the copies, starts the worker and applies the last one's
// changes; the time is the game thread's share).
#include "AllocationCounter.h"
#include "Async/TaskGraphInterfaces.h"
#include "BoxRoomMap.h"
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "Math/RandomStream.h"

#include <benchmark/benchmark.h>

namespace
{
	using namespace BoxRoomMap;

	// Holds one booted world with its overseer and actors for a given actor count. Placement and
	// walks draw from the same seeded stream, so the order in which runs use the world decides
	// where the actors stand.
	struct FTrackedWorld
	{
		UWorld* World = nullptr;
		UMasterOverseer* Overseer = nullptr;
		TArray<AActor*> Actors;
		FRandomStream Stream{ 77 };

		explicit FTrackedWorld(int32 NumActors)
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, *FString::Printf(TEXT("TrackedActorsBenchmark%d"), NumActors));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			GameState->GetBiomeManager()->SetCurrentBiomeMap(MakeMap(1), nullptr);
			Overseer = GameState->GetMasterOverseer();
			FBiomeData& Biome = Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(Overseer));
			// One entry for each of the map's 60 rooms, numbered like MakeMap's row-major rooms,
			// so a room index has its data before the first update.
			for (int32 Room = 0; Room < RoomsX * RoomsY; ++Room)
			{
				Biome.RoomPersistenceDatas.Emplace(Room);
			}
			for (int32 Index = 0; Index < NumActors; ++Index)
			{
				AActor* Actor = World->SpawnActor<AActor>();
				USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
				Actor->SetRootComponent(Root);
				Root->RegisterComponent();
				// X up to 10000 and Y up to 6000 stay within the block, whose last rooms end at
				// 10200 and 6200, and Z is 200, half the room height. Each actor therefore starts
				// inside at least one room.
				Actor->SetActorLocation(FVector(Stream.FRandRange(0.f, RoomsX * RoomSpacing), Stream.FRandRange(0.f, RoomsY * RoomSpacing), RoomHeight * 0.5f));
				NewObject<URoomTrackerComponent>(Actor, TEXT("Tracker"))->RegisterComponent();
				Actors.Add(Actor);
			}
		}

		void Walk()
		{
			// 100 actors give 5 steps, 2,000 give 100, and fewer than 20 would give none. The
			// draws are independent, so the same actor can step twice in a frame.
			for (int32 Index = 0; Index < Actors.Num() / 20; ++Index)
			{
				AActor* Actor = Actors[Stream.RandHelper(Actors.Num())];
				const FVector Step(Stream.FRandRange(-150.f, 150.f), Stream.FRandRange(-150.f, 150.f), 0.f);
				FVector At = Actor->GetActorLocation() + Step;
				// The clamp stops a walker at the edge of the block instead of letting it drift
				// out of all rooms over many iterations.
				At.X = FMath::Clamp(At.X, 1.f, RoomsX * RoomSpacing);
				At.Y = FMath::Clamp(At.Y, 1.f, RoomsY * RoomSpacing);
				Actor->SetActorLocation(At);
			}
		}
	};

	// Makes a world on first use and keeps it for the process, so the three methods share the same
	// actors and a repeated run doesn't pay for the setup again. The map holds pointers, so a
	// returned reference survives the map growing.
	FTrackedWorld& TrackedWorld(int32 NumActors)
	{
		static TMap<int32, TUniquePtr<FTrackedWorld>> Worlds;
		TUniquePtr<FTrackedWorld>& Slot = Worlds.FindOrAdd(NumActors);
		if (!Slot)
		{
			Slot = MakeUnique<FTrackedWorld>(NumActors);
		}
		return *Slot;
	}

	void BM_TrackedActors(benchmark::State& State)
	{
		FTrackedWorld& Level = TrackedWorld((int32)State.range(0));
		SpawningConsoleVariables::CVarTickTrackedActorsMethod->Set((int32)State.range(1));
		for (auto _ : State)
		{
			// The walk is preparation and stays off the clock; the overseer's tick and the
			// game-thread tasks it leaves are timed.
			State.PauseTiming();
			Level.Walk();
			State.ResumeTiming();
			Level.Overseer->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
			FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		}
		// With method 2 a worker may still be busy after the last frame. It is waited for, and its
		// game-thread tasks are drained, before another run changes the method or moves these
		// actors.
		Level.Overseer->WaitForTrackedActorsTask();
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		SpawningConsoleVariables::CVarTickTrackedActorsMethod->Set(2);
	}
	BENCHMARK(BM_TrackedActors)->ArgsProduct({ { 100, 500, 2000 }, { 0, 1, 2 } })->ArgNames({ "actors", "method" })->Unit(benchmark::kMicrosecond);
}
