// The nearest-player query an enemy makes when it picks whom to face:
// - BM_GetNearestPlayer: 2 player characters among 500 actors: at most 5 µs a call, no allocation
//   ("allocations" counts the timed calls' heap allocations).
#include "CorvainHelperLibrary.h"
#include "EngineUtils.h"

#include "AimWorld.h"
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	void BM_GetNearestPlayer(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		Scene.World->SpawnActor<APlayerCharacter>(FVector(800.f, 0.f, 200.f), FRotator::ZeroRotator);
		// The scene, two players and the filler make 500 actors.
		for (int32 Index = 0; Index < 491; ++Index)
		{
			Scene.World->SpawnActor<AActor>(FVector(Index * 10.f, 300.f, 0.f), FRotator::ZeroRotator);
		}
		const FVector Location(600.f, 50.f, 100.f);
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			APlayerCharacter* Nearest = nullptr;
			float DistanceSqr = 0.f;
			UCorvainHelperLibrary::GetNearestPlayerAndDistanceSqr(Scene.World, Location, Nearest, DistanceSqr);
			Allocations += AllocationCounter::Stop();
			benchmark::DoNotOptimize(Nearest);
		}
		State.counters["allocations"] = static_cast<double>(Allocations);
		int32 Actors = 0;
		for (TActorIterator<AActor> It(Scene.World); It; ++It)
		{
			++Actors;
		}
		State.counters["actors"] = static_cast<double>(Actors);
	}
	BENCHMARK(BM_GetNearestPlayer)->Unit(benchmark::kMicrosecond);
}
