// The ledge-drop query of a character standing in a room near a drop (one call a frame).
// - BM_LedgeDrops: one FindLedgeDrops call (timed: reading back the last call's sweeps and probes,
//   queuing this call's; budget 20 µs), then the end of the world's frame that answers them (not
//   timed: its cost is the "queries" counter, in ns a call). The room: a 1000 x 1000 floor with a
//   pit of 400 x 400 in one corner, walls round it and a pillar; the character stands 150 from
//   the pit's two edges and queries the player's fan (a full circle, 2 sections a side: 6 sweeps
//   from 500 in to 40), without a ground hit (one ground trace a call). "allocations" counts the
//   timed calls' heap allocations after a warm-up.
#include "Components/BoxComponent.h"
#include "CorvainGeometryUtil.h"
#include "Engine/World.h"
#include "Game/Player/LedgeDropData.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
	struct FLedgeRoom
	{
		UWorld* World = nullptr;

		FLedgeRoom()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("LedgeDropBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			// The floor in three slabs round the pit at (-500..-100, -500..-100), the pit's floor
			// 300 below.
			AddBox(FVector(200.f, 0.f, -10.f), FVector(300.f, 500.f, 10.f));
			AddBox(FVector(-300.f, 200.f, -10.f), FVector(200.f, 300.f, 10.f));
			AddBox(FVector(-300.f, -300.f, -310.f), FVector(200.f, 200.f, 10.f));
			for (const FVector& Wall : {FVector(510.f, 0.f, 200.f), FVector(-510.f, 0.f, 200.f)})
			{
				AddBox(Wall, FVector(10.f, 500.f, 200.f));
			}
			for (const FVector& Wall : {FVector(0.f, 510.f, 200.f), FVector(0.f, -510.f, 200.f)})
			{
				AddBox(Wall, FVector(500.f, 10.f, 200.f));
			}
			AddBox(FVector(250.f, 250.f, 200.f), FVector(50.f, 50.f, 200.f));
		}

		~FLedgeRoom()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// Level geometry: blocks the probes and traces, met by the sweeps.
		void AddBox(const FVector& Center, const FVector& HalfExtent)
		{
			AActor* Box = World->SpawnActor<AActor>(Center, FRotator::ZeroRotator);
			UBoxComponent* Shape = NewObject<UBoxComponent>(Box);
			Shape->SetBoxExtent(HalfExtent);
			Shape->SetCollisionProfileName(TEXT("BlockAll"));
			Shape->SetCollisionResponseToChannel(ECC_GameTraceChannel17, ECR_Overlap);
			Box->SetRootComponent(Shape);
			Shape->RegisterComponent();
			Shape->SetWorldLocation(Center);
		}
	};

	void BM_LedgeDrops(benchmark::State& State)
	{
		FLedgeRoom Room;
		FLedgeDropQueryParams Params;
		Params.ArcAngle = 360.f;
		Params.SectionCount = 2;
		Params.MinDistance = 40.f;
		Params.MaxDistance = 500.f;
		Params.CapsuleRadius = 42.f;
		Params.CapsuleHalfHeight = 96.f;
		FLedgeDropsAsyncData Data;
		TArray<FLedgeDropData> Drops;
		Drops.Reserve(16);
		const FVector Origin(-50.f, -50.f, 97.f);
		for (int32 Warm = 0; Warm < 10; ++Warm)
		{
			UCorvainGeometryUtil::FindLedgeDrops(Room.World, Origin, Params, Data, Drops, nullptr);
			Room.World->RunAsyncCollisionQueries();
		}
		using FClock = std::chrono::steady_clock;
		double QuerySeconds = 0.0;
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			const FClock::time_point Start = FClock::now();
			UCorvainGeometryUtil::FindLedgeDrops(Room.World, Origin, Params, Data, Drops, nullptr);
			const FClock::time_point Called = FClock::now();
			Allocations += AllocationCounter::Stop();
			Room.World->RunAsyncCollisionQueries();
			QuerySeconds += std::chrono::duration<double>(FClock::now() - Called).count();
			State.SetIterationTime(std::chrono::duration<double>(Called - Start).count());
		}
		State.counters["allocations"] = static_cast<double>(Allocations);
		State.counters["queries"] = benchmark::Counter(QuerySeconds * 1e9, benchmark::Counter::kAvgIterations);
		State.counters["drops"] = static_cast<double>(Drops.Num());
	}
	BENCHMARK(BM_LedgeDrops)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
