// The flying behaviours' costs, in the ArenaFight room (its floor, walls and blocks):
//  - BM_FigureOfEightSearch/0: the bound of a figure-of-eight search, 80 clearance tests of 64
//    capsule sweeps each (every test sweeping both loops whole, as the last sweep of each failing
//    would); /1: a real failed search, a flyer low over the floor whose every test stops at its
//    first sweep. An iteration is one search; the sweeps made are counted. Budget: 5 ms.
//  - BM_FlyersFrame: 20 flyers following a post (distance band on, heading probe every update)
//    and hovering over the floor (its floor trace every 0.3 s). An iteration is one frame of
//    their updates; the world's frame (the flight itself) runs between iterations, untimed. The
//    engine's collision queries of the timed part are counted. Budget: 0.1 ms a frame.
#include "CoreMinimal.h"
#include "BenchmarkProject.h"
#include "EnemyBenchmarkTypes.h"
#include "Engine/BlockingVolume.h"
#include "Engine/World.h"
#include "Engine/WorldCollisionStats.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/FigureOfEightTrack.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingFollowPlayer.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingHover.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "GameFramework/GameStateBase.h"
#include "HAL/PlatformTime.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float FlyerFrameSeconds = 1.f / 60.f;

class FFlyerScene
{
public:
	FFlyerScene()
	{
		EnemyConsoleVariables::CVarEnableEnemyTickManager->Set(false);
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FlyingBehaviourBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		World->SetGameState(World->SpawnActor<AGameStateBase>());
		LoadArenaFightRoom(World);
	}

	~FFlyerScene()
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
		EnemyConsoleVariables::CVarEnableEnemyTickManager->Set(true);
	}

	AEnemyBase* SpawnFlyer(const FVector& At)
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(AEnemyBase::StaticClass(), FTransform(At), Params);
		Enemy->GetFlyingMovementComponent()->SetMovementMode(MOVE_Flying);
		return Enemy;
	}

	void StepWorld()
	{
		World->Tick(LEVELTICK_All, FlyerFrameSeconds);
		++GFrameNumber;
	}

	UWorld* World = nullptr;

private:
	FBenchmarkProject Project;
};
}

static void BM_FigureOfEightSearch(benchmark::State& State)
{
	FFlyerScene Scene;
	const bool bRealSearch = State.range(0) == 1;
	// Over the room's middle, above its blocks: both loops clear. Low over the floor: none is.
	AEnemyBase* Flyer = Scene.SpawnFlyer(bRealSearch ? FVector(0.f, 0.f, 60.f) : FVector(0.f, 0.f, 700.f));
	FFigureOfEightTrack Track;
	Track.Radius = 1000.f;
	int64 Searches = 0;
	bool bAllClear = true;
	for (auto _ : State)
	{
		if (bRealSearch)
		{
			benchmark::DoNotOptimize(Track.FindValidPath(Flyer, true, 15.f, 0.f));
		}
		else
		{
			for (int32 Test = 0; Test < 80; ++Test)
			{
				Track.SetPath(Flyer->GetActorLocation(), Test * PI / 8.f);
				bAllClear &= Track.TestIfPathIsClear(Flyer);
			}
		}
		++Searches;
	}
	if (!bRealSearch && !bAllClear)
	{
		State.SkipWithError("the bound's tracks are not clear: its sweeps stopped early");
	}
	State.counters["sweeps_per_search"] = static_cast<double>(Track.SweepsMade) / FMath::Max<int64>(Searches, 1);
}
BENCHMARK(BM_FigureOfEightSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_FlyersFrame(benchmark::State& State)
{
	FFlyerScene Scene;
	AActor* Post = Scene.World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FVector(-1500.f, 0.f, 100.f)));
	struct FFlyer
	{
		UBehaviorFlyingFollowPlayer* Follow;
		UBehaviorFlyingHover* Hover;
	};
	TArray<FFlyer> Flyers;
	for (int32 Index = 0; Index < 20; ++Index)
	{
		AEnemyBase* Enemy = Scene.SpawnFlyer(FVector(-500.f + (Index % 5) * 400.f, -1200.f + (Index / 5) * 600.f, 500.f));
		AEnemyControllerBase* Controller = Enemy->GetEnemyController();
		Controller->SetActorTickEnabled(false);
		UCorvainEnemyPerceptionComponent* Perception = Controller->GetEnemyPerceptionComponent();
		Perception->ForceAggroForTarget(Post, 1e6f);
		Perception->UpdateTargetTracking();
		UBehaviorFlyingFollowPlayer* Follow = NewObject<UBehaviorFlyingFollowPlayer>(Controller);
		UBehaviorFlyingHover* Hover = NewObject<UBehaviorFlyingHover>(Controller);
		for (UEnemyBehaviorBase* Behaviour : TArray<UEnemyBehaviorBase*>{Follow, Hover})
		{
			Behaviour->RegisterComponent();
			Behaviour->RegisterEnemy(Controller, Enemy);
		}
		Follow->BehaviorSettings.bAttemptToKeepDistanceInRange = true;
		Flyers.Add({Follow, Hover});
	}
	double Seconds = 0.0;
	int64 Frames = 0;
	uint64 Queries = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		Scene.StepWorld();
		const uint64 Before = GetWorldCollisionQueryCount();
		State.ResumeTiming();
		const double Start = FPlatformTime::Seconds();
		for (const FFlyer& Flyer : Flyers)
		{
			Flyer.Follow->Update(FlyerFrameSeconds);
			Flyer.Hover->Update(FlyerFrameSeconds);
		}
		Seconds += FPlatformTime::Seconds() - Start;
		State.PauseTiming();
		Queries += GetWorldCollisionQueryCount() - Before;
		State.ResumeTiming();
		++Frames;
	}
	const double PerFrame = static_cast<double>(FMath::Max<int64>(Frames, 1));
	State.counters["frame_us"] = Seconds / PerFrame * 1e6;
	State.counters["queries_per_frame"] = Queries / PerFrame;
}
BENCHMARK(BM_FlyersFrame)->Unit(benchmark::kMicrosecond);
