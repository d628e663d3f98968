// One spawn of a room overseer: 30 characters over the 6 areas of a cramped single room, each
// area's disc half covered by a slab between its trace start and the disc, so about half the
// placement tries fail the trace; every enemy is stood on the floor and spawned only where it
// does not collide (the tenth try on, anywhere). The spawned characters are removed between
// iterations, outside the timing.
#include "AllocationCounter.h"
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainGameState.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "GameFramework/Character.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 NumAreas = 6;
	constexpr int32 NumEnemies = 30;
	constexpr float AreaRadius = 150.f;

	struct FSpawnPassWorld
	{
		UWorld* World = nullptr;
		ARoomOverseer* Overseer = nullptr;

		FSpawnPassWorld()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SpawnPassBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SetGameState(World->SpawnActor<ACorvainGameState>());
			Overseer = World->SpawnActor<ARoomOverseer>();
			AddBox(FVector(0.f, 0.f, -10.f), FVector(2000.f, 2000.f, 10.f));
			for (int32 Index = 0; Index < NumAreas; ++Index)
			{
				const FVector Centre(Index * 400.f - 1000.f, 0.f, 100.f);
				ASpawnerSphereActor* Area = World->SpawnActor<ASpawnerSphereActor>(Centre, FRotator::ZeroRotator);
				Area->Sphere->SetSphereRadius(AreaRadius);
				Area->Category = TEXT("Ranged");
				Overseer->ActiveSpawnerAreas.Add(Area);
				// The disc's half of positive Y, seen from the trace start above the centre.
				AddBox(Centre + FVector(0.f, AreaRadius * 0.5f, AreaRadius * 0.5f), FVector(AreaRadius, AreaRadius * 0.5f, 5.f));
			}
		}

		void AddBox(const FVector& Location, const FVector& Extent)
		{
			AActor* Block = World->SpawnActor<AActor>();
			UBoxComponent* Box = NewObject<UBoxComponent>(Block, TEXT("Box"));
			Box->SetBoxExtent(Extent);
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Block->SetRootComponent(Box);
			Box->RegisterComponent();
			Block->SetActorLocation(Location);
		}

		void RemoveSpawned()
		{
			TArray<AActor*> Spawned;
			for (AActor* Actor : World->PersistentLevel->Actors)
			{
				if (Cast<ACharacter>(Actor) != nullptr)
				{
					Spawned.Add(Actor);
				}
			}
			for (AActor* Actor : Spawned)
			{
				Actor->Destroy();
			}
		}
	};

	void BM_SpawnPass(benchmark::State& State)
	{
		static FSpawnPassWorld Room;
		FCategorySpawnInfo Entry;
		Entry.Category = TEXT("Ranged");
		Entry.Actor = ACharacter::StaticClass();
		Entry.MinAmount = NumEnemies;
		Entry.MaxAmount = NumEnemies;
		Entry.Weight = 1.f;
		FMath::RandInit(30);
		int64 Placed = 0;
		for (auto _ : State)
		{
			TArray<FTransform> Positions;
			Room.Overseer->SpawnCategory(Entry, Positions, false, false);
			Placed += Positions.Num();
			State.PauseTiming();
			Room.RemoveSpawned();
			State.ResumeTiming();
		}
		State.counters["placed"] = benchmark::Counter(static_cast<double>(Placed), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_SpawnPass)->Unit(benchmark::kMillisecond);
}
