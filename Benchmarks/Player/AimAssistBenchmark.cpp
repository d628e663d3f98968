// The aiming aids' per-frame costs, with counter "allocs" (heap allocations per iteration, 0
// after warm-up):
//  - the aim assist's target update over 8, 32 and 128 registered targets ahead of the view, in
//    its asynchronous mode (two sight traces asked per accepted target, answered at the end of
//    the frame): at most 2, 6 and 25 µs an update. The "traces" counter is what answering them
//    costs at the end of the frame, timed apart (ns an update); the synchronous mode, tracing
//    within the update, is timed beside it;
//  - its application (friction, magnetism and auto-hit) on a chosen target: at most 1 µs;
//  - one follow-camera update (two sphere sweeps against a floor and a wall, the threat query
//    over 20 hunting enemies within reach): at most 15 µs.
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Aiming/AimAssistData.h"
#include "Game/Aiming/AimAssistTweakables.h"
#include "Game/Camera/PlayerFollowCamera.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AimWorld.h"
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
	using PlayerBenchmark::ReportAllocations;
	using PlayerBenchmark::FAimWorld;
	constexpr float Delta = PlayerBenchmark::FrameDelta;

	// The aim world with Count targets spread ahead of the view, each on a small block of its own,
	// and the assist at High, its line of sight traced within its update.
	struct FAimAssistWorld : FAimWorld
	{
		FAimAssistWorld(int32 Count, bool bAsyncSight)
		{
			AimAssistTweakables::AsyncLosCheck.GetMutable() = bAsyncSight;
			Assist = Controller->GetAimAssistComponent();
			Assist->AimAssistDataHigh = NewObject<UAimAssistData>(Controller);
			Assist->SetAimAssistStrength(ESettingStrengthType::High);
			for (int32 Index = 0; Index < Count; ++Index)
			{
				// Rows of 16 along the view line, each row 20 units beside the last: all within the
				// targets' edge margin of the line, the nearest few in plain sight. The blocks stand
				// apart (16 units across), as bodies do: rays that end inside overlapping blocks
				// cost the collision library tens of times a ray's usual work.
				const FVector Location(1500.f + 40.f * (Index % 16), -80.f + 20.f * (Index / 16), 200.f);
				AActor* Owner = AddBox(Location, FVector(8.f));
				UAimAssistTargetComponent* Target = NewObject<UAimAssistTargetComponent>(Owner);
				Target->SetupAttachment(Owner->GetRootComponent());
				Target->RegisterComponent();
			}
			Tick(5);
		}

		~FAimAssistWorld()
		{
			AimAssistTweakables::AsyncLosCheck.GetMutable() = bAsync;
		}

		const bool bAsync = AimAssistTweakables::AsyncLosCheck.Get();
		UAimAssistComponent* Assist = nullptr;
	};

}

// One frame of the assist in its asynchronous mode: the update (timed), then the end of the
// world's frame that answers the traces it asked (not timed: its cost is the "traces" counter, in
// ns an update).
static void BM_AimAssistTargetUpdate(benchmark::State& State)
{
	FAimAssistWorld Aim(static_cast<int32>(State.range(0)), true);
	const auto Frame = [&Aim]
	{
		Aim.Assist->UpdateAimAssistTargets(Delta, Aim.Character);
		Aim.World->RunAsyncCollisionQueries();
	};
	for (int32 Warm = 0; Warm < 10; ++Warm)
	{
		Frame();
	}
	using FClock = std::chrono::steady_clock;
	double TraceSeconds = 0.0;
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		const FClock::time_point Start = FClock::now();
		Aim.Assist->UpdateAimAssistTargets(Delta, Aim.Character);
		const FClock::time_point Updated = FClock::now();
		Allocations += AllocationCounter::Stop();
		Aim.World->RunAsyncCollisionQueries();
		TraceSeconds += std::chrono::duration<double>(FClock::now() - Updated).count();
		State.SetIterationTime(std::chrono::duration<double>(Updated - Start).count());
	}
	ReportAllocations(State, Allocations);
	State.counters["traces"] = benchmark::Counter(TraceSeconds * 1e9, benchmark::Counter::kAvgIterations);
	State.counters["targets"] = static_cast<double>(Aim.Assist->GetLiveComponents().Num());
	State.counters["chosen"] = Aim.Assist->GetAimAssistTargetComponent() != nullptr ? 1.0 : 0.0;
}
BENCHMARK(BM_AimAssistTargetUpdate)->Arg(8)->Arg(32)->Arg(128)->UseManualTime();

// The same update with its line of sight traced within it (the synchronous mode).
static void BM_AimAssistTargetUpdateSynchronous(benchmark::State& State)
{
	FAimAssistWorld Aim(static_cast<int32>(State.range(0)), false);
	for (int32 Warm = 0; Warm < 10; ++Warm)
	{
		Aim.Assist->UpdateAimAssistTargets(Delta, Aim.Character);
	}
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Aim.Assist->UpdateAimAssistTargets(Delta, Aim.Character);
	}
	ReportAllocations(State, AllocationCounter::Stop());
	State.counters["chosen"] = Aim.Assist->GetAimAssistTargetComponent() != nullptr ? 1.0 : 0.0;
}
BENCHMARK(BM_AimAssistTargetUpdateSynchronous)->Arg(8)->Arg(32)->Arg(128);

static void BM_AimAssistApplication(benchmark::State& State)
{
	FAimAssistWorld Aim(8, false);
	Aim.Assist->UpdateAimAssistTargets(Delta, Aim.Character);
	Aim.Assist->UpdateAimAssistTargets(Delta, Aim.Character);
	for (int32 Warm = 0; Warm < 10; ++Warm)
	{
		benchmark::DoNotOptimize(Aim.Assist->ApplyAimAssist(Delta, Aim.Character));
	}
	AllocationCounter::Start();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Aim.Assist->ApplyAimAssist(Delta, Aim.Character));
	}
	ReportAllocations(State, AllocationCounter::Stop());
	State.counters["chosen"] = Aim.Assist->GetAimAssistTargetComponent() != nullptr ? 1.0 : 0.0;
}
BENCHMARK(BM_AimAssistApplication);

static void BM_FollowCameraUpdate(benchmark::State& State)
{
	FAimWorld Aim;
	Aim.World->SpawnActor<AEnemyManager>();
	for (int32 Index = 0; Index < 20; ++Index)
	{
		const FVector Location(800.f + 60.f * (Index % 5), -300.f + 150.f * (Index / 5), 100.f);
		AEnemyBase* Enemy = Aim.World->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator, FActorSpawnParameters());
		Enemy->SetAggressionStateForTest(EAggressionState::EAS_Hunting);
	}
	// A wall behind the player, so the boom is shortened every frame.
	Aim.AddBox(FVector(-300.f, 0.f, 200.f), FVector(10.f, 2000.f, 1000.f));
	APlayerFollowCamera* Camera = Aim.World->SpawnActorDeferred<APlayerFollowCamera>(APlayerFollowCamera::StaticClass(), FTransform::Identity);
	Camera->OwnerPlayer = Aim.Character;
	Camera->FinishSpawning(FTransform::Identity);
	for (int32 Warm = 0; Warm < 10; ++Warm)
	{
		Camera->DoCameraUpdate(Delta);
	}
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Camera->DoCameraUpdate(Delta);
	}
	ReportAllocations(State, AllocationCounter::Stop());
	State.counters["percent"] = Camera->TracePercentLast;
	State.counters["threat"] = Camera->CurrentEnemiesAroundThreatWeight;
}
BENCHMARK(BM_FollowCameraUpdate);
