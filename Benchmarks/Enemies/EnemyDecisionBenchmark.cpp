// The enemy decision core per frame, in a world with two players:
//  - BM_TicketTick: 200 enemies (half on each player) ask for all of five attack types every frame;
//    an iteration is one frame of the three ticket managers' ticks, an update every 0.25 s among
//    them. Budget: 20 us a frame, an update ("update_us") 100 us. "scoring_calls_per_update" is one
//    per request per update per list (here one list), "allocs_per_frame" must be 0 after warm-up.
//  - BM_EnemyDecisionFrame: 100 enemies' behaviour updates (selection every 0.1 s among four
//    behaviours with distance bands, time limits and cooldowns) and their rotation updates.
//    Budget: 0.3 ms a frame.
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "DecisionBenchmarkTypes.h"
#include "Engine/World.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "HAL/PlatformTime.h"
#include "Math/RandomStream.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float DecisionFrameSeconds = 1.f / 60.f;
const EAttackTicketType DecisionTicketTypes[] = {EAttackTicketType::Melee, EAttackTicketType::Ranged, EAttackTicketType::GroupRanged,
	EAttackTicketType::FlyingRanged, EAttackTicketType::MeleeSmall};

struct FDecisionScene
{
	explicit FDecisionScene(int32 NumEnemies, UClass* ControllerClass)
	{
		ProcessNewlyLoadedUObjects();
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EnemyDecisionBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		AGameStateBase* GameState = World->SpawnActor<AGameStateBase>();
		World->SetGameState(GameState);
		for (const FVector& Location : {FVector(0.f, 0.f, 100.f), FVector(2000.f, 0.f, 100.f)})
		{
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(Location, FRotator::ZeroRotator);
			APlayerState* PlayerState = World->SpawnActor<APlayerState>();
			PlayerState->SetPawnPrivate(Player);
			GameState->PlayerArray.Add(PlayerState);
			Players.Add(Player);
		}
		Manager = World->SpawnActor<AEnemyManager>();
		FRandomStream Random(11);
		for (int32 Index = 0; Index < NumEnemies; ++Index)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AEnemyBase* Enemy = Cast<AEnemyBase>(World->SpawnActor(AEnemyBase::StaticClass(), static_cast<const FTransform*>(nullptr), Params));
			if (ControllerClass != nullptr)
			{
				Enemy->AIControllerClass = ControllerClass;
			}
			APlayerCharacter* Target = Players[Index % 2];
			const FVector Offset(Random.FRandRange(-4000.f, 4000.f), Random.FRandRange(-4000.f, 4000.f), 0.f);
			Enemy->FinishSpawning(FTransform(Target->GetActorLocation() + Offset));
			// Forced aggro hands the target over as news of it would; the tracking pass takes it up now.
			UCorvainEnemyPerceptionComponent* Perception = Enemy->GetEnemyController()->GetEnemyPerceptionComponent();
			Perception->ForceAggroForTarget(Target, 1e6f);
			Perception->UpdateTargetTracking();
			Enemy->SetCurrentTarget(Target);
			Enemies.Add(Enemy);
		}
	}

	~FDecisionScene()
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}

	UWorld* World = nullptr;
	AEnemyManager* Manager = nullptr;
	TArray<APlayerCharacter*> Players;
	TArray<AEnemyBase*> Enemies;
};

void RequestAll(FDecisionScene& Scene)
{
	for (AEnemyBase* Enemy : Scene.Enemies)
	{
		for (EAttackTicketType Type : DecisionTicketTypes)
		{
			Scene.Manager->RequestAttackTicket(Enemy, Type);
		}
	}
}

void TickManagers(FDecisionScene& Scene)
{
	Scene.Manager->AttackTicketManager.Tick(DecisionFrameSeconds);
	Scene.Manager->AggressionTicketManager.Tick(DecisionFrameSeconds);
	Scene.Manager->VanguardTicketManager.Tick(DecisionFrameSeconds);
	++GFrameNumber;
}
}

static void BM_TicketTick(benchmark::State& State)
{
	FDecisionScene Scene(200, nullptr);
	UDecisionBenchScoring* Scoring = NewObject<UDecisionBenchScoring>(Scene.Manager);
	Scene.Manager->AttackTicketManager.ScoringFunctions = {Scoring};
	for (EAttackTicketType Type : DecisionTicketTypes)
	{
		FEnemyAttackTicketGroupSettings Settings;
		Settings.MaxTickets = 2;
		Scene.Manager->AttackTicketManager.PerTypeSettings.Add(Type, Settings);
	}
	// Warm-up: every set, request list and scratch array reaches its working size.
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		RequestAll(Scene);
		TickManagers(Scene);
	}
	double TickSeconds = 0.0;
	int64 Frames = 0;
	int64 Allocations = 0;
	int64 Updates = 0;
	const int64 CallsBefore = Scoring->Calls;
	for (auto _ : State)
	{
		State.PauseTiming();
		RequestAll(Scene);
		State.ResumeTiming();
		AllocationCounter::Start();
		const double Start = FPlatformTime::Seconds();
		TickManagers(Scene);
		TickSeconds += FPlatformTime::Seconds() - Start;
		Allocations += AllocationCounter::Stop();
		// An update takes every filed request.
		Updates += Scene.Manager->AttackTicketManager.GetTicketRequests().IsEmpty() ? 1 : 0;
		++Frames;
	}
	Updates = FMath::Max<int64>(Updates, 1);
	State.counters["tick_us"] = TickSeconds / FMath::Max<int64>(Frames, 1) * 1e6;
	State.counters["allocs_per_frame"] = static_cast<double>(Allocations) / FMath::Max<int64>(Frames, 1);
	State.counters["scoring_calls_per_update"] = static_cast<double>(Scoring->Calls - CallsBefore) / Updates;

	// One update on its own, after a frame's worth of requests.
	double UpdateSeconds = 0.0;
	for (int32 Run = 0; Run < 20; ++Run)
	{
		RequestAll(Scene);
		const double Start = FPlatformTime::Seconds();
		Scene.Manager->AttackTicketManager.UpdateTickets();
		UpdateSeconds += FPlatformTime::Seconds() - Start;
	}
	State.counters["update_us"] = UpdateSeconds / 20.0 * 1e6;
}
BENCHMARK(BM_TicketTick)->Unit(benchmark::kMicrosecond);

static void BM_EnemyDecisionFrame(benchmark::State& State)
{
	FDecisionScene Scene(100, ADecisionBenchController::StaticClass());
	TArray<ADecisionBenchController*> Controllers;
	for (AEnemyBase* Enemy : Scene.Enemies)
	{
		ADecisionBenchController* Controller = Cast<ADecisionBenchController>(Enemy->GetEnemyController());
		const AActor* Target = Enemy->GetCurrentTarget();
		Controller->CachedTargetValues.DistToTargetActor = FVector::Dist(Enemy->GetActorLocation(), Target->GetActorLocation());
		Controllers.Add(Controller);
	}
	for (auto _ : State)
	{
		for (ADecisionBenchController* Controller : Controllers)
		{
			Controller->UpdateBehaviorComponents(DecisionFrameSeconds);
			Controller->GetEnemyRotationComponent()->UpdateRotation(DecisionFrameSeconds);
		}
		Scene.World->TimeSeconds += DecisionFrameSeconds;
		++GFrameNumber;
	}
}
BENCHMARK(BM_EnemyDecisionFrame)->Unit(benchmark::kMicrosecond);
