// The enemy tick manager's pass over enemies with their default components and controllers,
// standing on a floor of the collision world 500 to 20,000 units from two players:
//  - BM_WholePass: every enemy holds a guaranteed-tick request, so the pass runs priorities, sort,
//    essential and full updates for all of them. Budget: 1 ms (0.2 of the 5 ms cap) for 100, and
//    linear in the enemies: 300 at most 3 times 100 (the perception sorts read the aggro counts
//    the manager keeps a frame, never walk the registry once an enemy).
//  - BM_EssentialOnly: no requests and nothing above the priority threshold but the first entry:
//    the cost of the bookkeeping, the sort and the essential updates alone, for 50, 200 and 500.
//  - BM_SmallBudgetOverrun: 100 enemies wanting full updates against a 0.25 ms cap; counter
//    "overrun_updates" is the time past the cap in units of the mean full update, at most 1.
// The project's collision profiles are loaded, so the floor and the enemies collide as in the
// game. With QUILLARK_BENCH_FROZEN_CLOCKS=1 (Scripts/bench_instructions.sh sets it) the tick
// manager's clock stands still in the first two, so its 5 ms cap never cuts a pass short under
// callgrind; the overrun benchmark measures that cap and keeps the real clock.
#include "CoreMinimal.h"
#include "BenchmarkSwitches.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "HAL/PlatformTime.h"
#include "Math/RandomStream.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNActorActivatorComponent.h"
#include "ZRNTweakableRegistry.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;

	struct FEnemyScene
	{
		explicit FEnemyScene(int32 NumEnemies, bool bGuaranteed)
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EnemyTickBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			SpawnFloor();
			AGameStateBase* GameState = World->SpawnActor<AGameStateBase>();
			World->SetGameState(GameState);
			for (const FVector& Location : {FVector(0.f, 0.f, 100.f), FVector(400.f, 300.f, 100.f)})
			{
				APawn* Pawn = World->SpawnActor<APawn>(Location, FRotator::ZeroRotator);
				APlayerState* PlayerState = World->SpawnActor<APlayerState>();
				PlayerState->SetPawnPrivate(Pawn);
				GameState->PlayerArray.Add(PlayerState);
			}
			Manager = World->SpawnActor<AEnemyManager>();
			FRandomStream Random(7);
			for (int32 Index = 0; Index < NumEnemies; ++Index)
			{
				const float Distance = 500.f + (19500.f * Index) / FMath::Max(NumEnemies - 1, 1);
				const float Angle = Random.FRandRange(0.f, 2.f * PI);
				AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(FMath::Cos(Angle) * Distance, FMath::Sin(Angle) * Distance, 120.f), FRotator::ZeroRotator);
				UZRNActorActivatorComponent* Activator = NewObject<UZRNActorActivatorComponent>(Enemy);
				Activator->RegisterComponent();
				if (bGuaranteed)
				{
					Enemy->RequestGuaranteedTick();
				}
			}
			// Let them land and the activators measure.
			for (int32 Frame = 0; Frame < 30; ++Frame)
			{
				World->Tick(LEVELTICK_All, FrameSeconds);
				++GFrameNumber;
			++GFrameCounter;
			}
		}

		~FEnemyScene()
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void SpawnFloor()
		{
			AActor* Floor = World->SpawnActor<AActor>();
			UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
			Box->InitBoxExtent(FVector(25000.f, 25000.f, 50.f));
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Box->Mobility = EComponentMobility::Static;
			Floor->SetRootComponent(Box);
			Box->RegisterComponent();
			Floor->SetActorLocation(FVector(0.f, 0.f, -50.f));
		}

		void FreezeClockWhenAsked()
		{
			if (BenchmarkSwitches::AreClocksFrozen())
			{
				Manager->GetEnemyTickManager().SetClock([] { return 0.0; });
			}
		}

		void Pass()
		{
			Manager->GetEnemyTickManager().Tick(FrameSeconds, Manager->PrimaryActorTick.GetCompletionHandle());
			++GFrameNumber;
			++GFrameCounter;
		}

		UWorld* World = nullptr;
		AEnemyManager* Manager = nullptr;
	};
}

static void BM_WholePass(benchmark::State& State)
{
	FEnemyScene Scene(static_cast<int32>(State.range(0)), true);
	Scene.FreezeClockWhenAsked();
	for (auto _ : State)
	{
		Scene.Pass();
	}
	State.counters["us_per_enemy"] = benchmark::Counter(static_cast<double>(State.range(0)),
		benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_WholePass)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

static void BM_EssentialOnly(benchmark::State& State)
{
	FEnemyScene Scene(static_cast<int32>(State.range(0)), false);
	Scene.FreezeClockWhenAsked();
	// Nothing but the first entry clears the threshold.
	EnemyTweakables::TickManagerTickPriorityThreshold.GetMutable() = 0.1f;
	for (auto _ : State)
	{
		Scene.Pass();
	}
}
BENCHMARK(BM_EssentialOnly)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

static void BM_SmallBudgetOverrun(benchmark::State& State)
{
	FEnemyScene Scene(100, false);
	auto TimePasses = [&Scene](int32 Passes) {
		const double Start = FPlatformTime::Seconds();
		for (int32 Pass = 0; Pass < Passes; ++Pass)
		{
			Scene.Pass();
		}
		return (FPlatformTime::Seconds() - Start) / Passes;
	};
	// What a pass costs besides budgeted full updates: the first entry's update, every essential one.
	EnemyTweakables::TickManagerTickPriorityThreshold.GetMutable() = 0.1f;
	const double Baseline = TimePasses(50);
	EnemyTweakables::TickManagerTickPriorityThreshold.GetMutable() = 0.f;
	constexpr double Budget = 0.25e-3;
	EnemyTweakables::TickManagerTickTimeCap.GetMutable() = static_cast<float>(Budget * 1000.0);
	double Total = 0.0;
	int64 Passes = 0;
	for (auto _ : State)
	{
		Total += TimePasses(1);
		++Passes;
	}
	const FEnemyClassTickStats* Stats = Scene.Manager->GetEnemyTickManager().FindClassStats(AEnemyBase::StaticClass());
	const double MeanUpdate = Stats && Stats->Mean > 0.0 ? Stats->Mean : 1.0;
	const double Overrun = FMath::Max(Total / FMath::Max<int64>(Passes, 1) - Baseline - Budget, 0.0);
	State.counters["overrun_us"] = Overrun * 1e6;
	State.counters["overrun_updates"] = Overrun / MeanUpdate;
	State.counters["mean_update_us"] = MeanUpdate * 1e6;
}
BENCHMARK(BM_SmallBudgetOverrun)->Unit(benchmark::kMicrosecond);
