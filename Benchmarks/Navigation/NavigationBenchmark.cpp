// A 100 m x 100 m level with 200 boxes (0.5 to 3 m wide, 1 to 3 m high) inside one bounds
// volume: point projections, navigation raycasts of 20 m, paths from one side of the level to
// the other, a full build of the mesh, and the frames of a room's tiles rebuilding.
#include "CoreMinimal.h"
#include "Engine/BlockingVolume.h"
#include "Engine/World.h"
#include "Math/RandomStream.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <time.h>
#include <vector>

namespace
{
	constexpr float HalfLevel = 5000.f;

	struct FNavigationLevel
	{
		UWorld* World = nullptr;
		UNavigationSystemV1* NavSys = nullptr;
		ARecastNavMesh* NavMesh = nullptr;
		std::vector<FVector> Points;
		std::vector<std::pair<FVector, FVector>> Rays;
		std::vector<std::pair<FVector, FVector>> Crossings;

		FNavigationLevel()
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("NavigationBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			SpawnBlock(FVector(0.f, 0.f, -10.f), FVector(HalfLevel, HalfLevel, 10.f));
			FRandomStream Random(4321);
			for (int32 Index = 0; Index < 200; ++Index)
			{
				const FVector Extent(Random.FRandRange(25.f, 150.f), Random.FRandRange(25.f, 150.f), Random.FRandRange(50.f, 150.f));
				const FVector Center(Random.FRandRange(-4500.f, 4500.f), Random.FRandRange(-4500.f, 4500.f), Extent.Z);
				SpawnBlock(Center, Extent);
			}
			World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(),
				FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(HalfLevel + 100.f, HalfLevel + 100.f, 500.f) / 100.f));
			World->Tick(LEVELTICK_All, 1.f / 60.f);
			NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
			NavMesh = Cast<ARecastNavMesh>(NavSys->GetMainNavData());

			for (int32 Index = 0; Index < 256; ++Index)
			{
				Points.push_back(FVector(Random.FRandRange(-4800.f, 4800.f), Random.FRandRange(-4800.f, 4800.f), Random.FRandRange(0.f, 200.f)));
				const FVector Start(Random.FRandRange(-4000.f, 4000.f), Random.FRandRange(-4000.f, 4000.f), 0.f);
				const float Yaw = Random.FRandRange(0.f, 2.f * PI);
				Rays.push_back({Start, Start + FVector(FMath::Cos(Yaw), FMath::Sin(Yaw), 0.f) * 2000.f});
				const float Side = Random.FRandRange(-4500.f, 4500.f);
				Crossings.push_back({FVector(-4800.f, Side, 0.f), FVector(4800.f, Random.FRandRange(-4500.f, 4500.f), 0.f)});
			}
		}

		void SpawnBlock(const FVector& Center, const FVector& Extent)
		{
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, Center, Extent / 100.f));
		}
	};

	FNavigationLevel& Level()
	{
		static FNavigationLevel Instance;
		return Instance;
	}

	void BM_ProjectPointToNavigation(benchmark::State& State)
	{
		FNavigationLevel& L = Level();
		size_t Index = 0;
		for (auto _ : State)
		{
			FNavLocation Location;
			benchmark::DoNotOptimize(L.NavSys->ProjectPointToNavigation(L.Points[Index++ % L.Points.size()], Location));
		}
	}
	BENCHMARK(BM_ProjectPointToNavigation);

	void BM_NavigationRaycast(benchmark::State& State)
	{
		FNavigationLevel& L = Level();
		size_t Index = 0;
		for (auto _ : State)
		{
			const auto& Ray = L.Rays[Index++ % L.Rays.size()];
			FVector Hit;
			benchmark::DoNotOptimize(UNavigationSystemV1::NavigationRaycast(L.World, Ray.first, Ray.second, Hit));
		}
	}
	BENCHMARK(BM_NavigationRaycast);

	void BM_FindPathAcrossTheLevel(benchmark::State& State)
	{
		FNavigationLevel& L = Level();
		size_t Index = 0;
		int64 Points = 0;
		for (auto _ : State)
		{
			const auto& Crossing = L.Crossings[Index++ % L.Crossings.size()];
			const FPathFindingResult Result = L.NavSys->FindPathSync(FPathFindingQuery(nullptr, *L.NavMesh, Crossing.first, Crossing.second));
			Points += Result.Path.IsValid() ? Result.Path->GetPathPoints().Num() : 0;
		}
		State.counters["corners"] = benchmark::Counter(double(Points) / double(State.iterations()));
	}
	BENCHMARK(BM_FindPathAcrossTheLevel);

	void BM_FullBuild(benchmark::State& State)
	{
		FNavigationLevel& L = Level();
		for (auto _ : State)
		{
			L.NavSys->Build();
		}
		State.counters["tiles"] = L.NavMesh->GetNavMeshTilesCount();
		State.counters["polygons"] = L.NavMesh->GetNavMeshPolysCount();
	}
	BENCHMARK(BM_FullBuild)->Unit(benchmark::kMillisecond);

	double ThreadSeconds()
	{
		timespec Now;
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
		return double(Now.tv_sec) + double(Now.tv_nsec) * 1e-9;
	}

	// A 10 m room's bounds registering again inside the level, as a room streaming in does: the
	// frames from the change to the hand-over of its tiles, as the game thread spends them, paced
	// at 60 frames a second as the game runs. "worst_frame_cpu_ms" is the game thread's own CPU
	// in its worst frame (the building runs on the pool), "worst_frame_wall_ms" the worst frame's
	// wall time before the pacing sleep, which holds any wait for the pool at the hand-over.
	void BM_RoomTileRebuildFrames(benchmark::State& State)
	{
		FNavigationLevel& L = Level();
		ANavMeshBoundsVolume* Room = L.World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(),
			FTransform(FRotator::ZeroRotator, FVector(2000.f, 2000.f, 0.f), FVector(500.f, 500.f, 500.f) / 100.f));
		L.World->Tick(LEVELTICK_All, 1.f / 60.f);
		while (L.NavSys->IsNavigationBuildInProgress())
		{
			L.World->Tick(LEVELTICK_All, 1.f / 60.f);
		}
		double WorstCpu = 0.0;
		double WorstWall = 0.0;
		for (auto _ : State)
		{
			L.NavSys->OnNavigationBoundsUpdated(Room);
			for (int32 Frame = 0; Frame <= L.NavMesh->TileBuildFrames; ++Frame)
			{
				const double Cpu = ThreadSeconds();
				const auto Wall = std::chrono::steady_clock::now();
				L.World->Tick(LEVELTICK_All, 1.f / 60.f);
				WorstCpu = FMath::Max(WorstCpu, ThreadSeconds() - Cpu);
				WorstWall = FMath::Max(WorstWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - Wall).count());
				std::this_thread::sleep_until(Wall + std::chrono::microseconds(16667));
			}
		}
		State.counters["worst_frame_cpu_ms"] = WorstCpu * 1e3;
		State.counters["worst_frame_wall_ms"] = WorstWall * 1e3;
		State.counters["tiles"] = L.NavMesh->GetNavMeshTilesCount();
		Room->Destroy();
		L.World->Tick(LEVELTICK_All, 1.f / 60.f);
		while (L.NavSys->IsNavigationBuildInProgress())
		{
			L.World->Tick(LEVELTICK_All, 1.f / 60.f);
		}
	}
	BENCHMARK(BM_RoomTileRebuildFrames)->Unit(benchmark::kMillisecond)->Iterations(20);
}
