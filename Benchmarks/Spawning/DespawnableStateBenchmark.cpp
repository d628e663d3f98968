// A pickup's state written and read back through its despawnable component, as a room capture
// and restore do for each of a room's despawnables: the pickup's own values (dropped, collected)
// and its interaction sphere's (disable count, two enable flags), each a tagged value. The
// allocations counted are the timed loop's, per value; the state's byte array is reused, so its
// growth is not among them.
#include "AllocationCounter.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "Game/Spawning/RoomPersistenceData.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FStateWorld
	{
		UWorld* World = nullptr;
		ACollectibleBase* Pickup = nullptr;

		FStateWorld()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DespawnableStateBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Pickup = World->SpawnActor<AArenaCoinCollectible>(FVector::ZeroVector, FRotator::ZeroRotator);
		}
	};

	void BM_DespawnableState(benchmark::State& State)
	{
		static FStateWorld Level;
		UDespawnableActorComponent* Despawnable = Level.Pickup->DespawnableActorComponent;
		FDespawnedActorInfo Info;
		Info.State.Reserve(256);
		int64 Allocations = 0;
		int32 Values = 0;
		for (auto _ : State)
		{
			Info.State.Reset();
			Info.SerializationCallCount = 0;
			Info.bStateFaulty = false;
			AllocationCounter::Start();
			Despawnable->SaveState(Info);
			Values = Info.SerializationCallCount;
			Despawnable->RestoreState(Info);
			Allocations += AllocationCounter::Stop();
			benchmark::DoNotOptimize(Info.State.Num());
		}
		State.counters["values"] = Values;
		State.counters["bytes"] = static_cast<double>(Info.State.Num());
		State.counters["allocs/value"] = benchmark::Counter(static_cast<double>(Allocations) / FMath::Max(1, Values), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_DespawnableState)->Unit(benchmark::kNanosecond);
}
