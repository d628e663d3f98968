// A 100 m x 100 m level with 200 boxes (0.5 to 3 m wide, 1 to 3 m high) inside one bounds
// volume: point projections, navigation raycasts of 20 m, paths from one side of the level to
// the other, and a full build of the mesh.
#include "CoreMinimal.h"
#include "Engine/BlockingVolume.h"
#include "Engine/World.h"
#include "Math/RandomStream.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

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
}
