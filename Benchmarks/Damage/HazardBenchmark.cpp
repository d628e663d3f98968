// Hazards' per-frame work.
//  - BM_ContactHazards: 50 contact hazards on one spot with both players of a co-op pair inside
//    all of them, each hazard's contact timer firing every frame (the worst frame: every timer
//    at once): the timer manager's tick of one frame, at most 60 us.
//  - BM_OutOfBoundsTick: the out-of-bounds manager's tick over 40 bounds splines of 32 points,
//    the player outside the nearest one, in a band, with wind: at most 20 us; "hurt" 1 also
//    deals the tick's damage, whose damage event and log line allocate (reported).
//  - BM_MovingLasers: the ticks of 20 moving lasers under way: at most 10 us.
// Counter "allocs" is the heap allocations a frame, which must be 0 (but for the hurt tick).
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "BenchmarkProject.h"
#include "Components/CapsuleComponent.h"
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HazardBenchmarkTypes.h"
#include "TimerManager.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
	constexpr float HazardFrame = 1.f / 60.f;

	struct FHazardScene
	{
		FHazardScene()
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("HazardBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
		}

		~FHazardScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// A player a controller possesses, as the hazards tell players from other actors.
		APlayerCharacter* SpawnPlayer(const FVector& Location) const
		{
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(Location, FRotator::ZeroRotator);
			World->SpawnActor<APlayerController>()->Possess(Player);
			Player->GetCapsuleComponent()->SetCollisionProfileName(TEXT("Player"));
			return Player;
		}

		std::unique_ptr<FBenchmarkProject> Project = std::make_unique<FBenchmarkProject>();
		UWorld* World = nullptr;
	};

	template <typename FFrame>
	void RunFrames(benchmark::State& State, FFrame&& Frame)
	{
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Frame();
			Allocations += AllocationCounter::Stop();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
}

static void BM_ContactHazards(benchmark::State& State)
{
	FHazardScene Scene;
	for (int32 Index = 0; Index < 50; ++Index)
	{
		Scene.World->SpawnActor<ADamageBenchContactHazard>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
	}
	// Moved in after spawning, so each contact begins as a player's does and starts the timer.
	for (const float Y : {-50.f, 50.f})
	{
		Scene.SpawnPlayer(FVector(0.f, Y + 5000.f, 100.f))->SetActorLocation(FVector(0.f, Y, 100.f));
	}
	FTimerManager& Timers = Scene.World->GetTimerManager();
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Timers.Tick(HazardFrame);
	}
	RunFrames(State, [&] { Timers.Tick(HazardFrame); });
}
BENCHMARK(BM_ContactHazards)->Unit(benchmark::kMicrosecond);

static void BM_OutOfBoundsTick(benchmark::State& State)
{
	FHazardScene Scene;
	TArray<USplineComponent*> Splines;
	// Rings of 32 points, radius 1000, in a row along Y, 3000 apart.
	for (int32 Ring = 0; Ring < 40; ++Ring)
	{
		ADamageBenchBoundsSpline* Bounds = Scene.World->SpawnActor<ADamageBenchBoundsSpline>(FVector(0.f, 3000.f * Ring, 0.f), FRotator::ZeroRotator);
		TArray<FVector> Points;
		for (int32 Point = 0; Point < 32; ++Point)
		{
			const float Angle = 2.f * PI * Point / 32.f;
			Points.Add(FVector(1000.f * FMath::Cos(Angle), 1000.f * FMath::Sin(Angle), 0.f));
		}
		Bounds->Spline->SetSplinePoints(Points, ESplineCoordinateSpace::Local, false);
		Bounds->Spline->SetClosedLoop(true, true);
		Splines.Add(Bounds->Spline);
	}
	// Beyond the 20th ring's edge, in the band with wind: by 150, short of the damage (0), or by
	// 600, hurt every tick (1).
	const float Beyond = State.range(0) == 0 ? 150.f : 600.f;
	APlayerCharacter* Player = Scene.SpawnPlayer(FVector(1000.f + Beyond, 3000.f * 20.f, 100.f));
	ADamageBenchOutOfBoundsManager* Manager = Scene.World->SpawnActor<ADamageBenchOutOfBoundsManager>();
	Manager->Begin(Player, Splines);
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Manager->Tick(HazardFrame);
	}
	RunFrames(State, [&] { Manager->Tick(HazardFrame); });
}
BENCHMARK(BM_OutOfBoundsTick)->ArgName("hurt")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_MovingLasers(benchmark::State& State)
{
	FHazardScene Scene;
	TArray<ADamageBenchMovingLaser*> Lasers;
	for (int32 Index = 0; Index < 20; ++Index)
	{
		const FTransform Transform(FVector(0.f, 500.f * Index, 100.f));
		ADamageBenchMovingLaser* Laser = Scene.World->SpawnActorDeferred<ADamageBenchMovingLaser>(ADamageBenchMovingLaser::StaticClass(), Transform);
		Laser->SetPoints(FVector::ZeroVector, FVector(800.f + 10.f * Index, 0.f, 0.f));
		Laser->FinishSpawning(Transform);
		Lasers.Add(Laser);
	}
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		for (ADamageBenchMovingLaser* Laser : Lasers)
		{
			Laser->Tick(HazardFrame);
		}
	}
	RunFrames(State, [&] {
		for (ADamageBenchMovingLaser* Laser : Lasers)
		{
			Laser->Tick(HazardFrame);
		}
	});
}
BENCHMARK(BM_MovingLasers)->Unit(benchmark::kMicrosecond);
