// Hook-shot target scoring on one core: 10, 50 or 200 targets in reach among 100 blocking boxes,
// every target scored once per iteration (what the interaction manager does each frame),
// against the same line traces made directly. Counters: traces per target, and the scoring's
// cost over that of its traces (the issue asks at most 2 traces and at most 1.2x).
#include "CoreMinimal.h"
#include "AbilitiesBenchmarkTypes.h"
#include "Components/BoxComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/ActorRenderTime.h"
#include "Engine/World.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>
#include <chrono>

ABenchmarkHookShotBox::ABenchmarkHookShotBox()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	RootComponent = Box;
	Box->InitBoxExtent(FVector(100.f, 100.f, 300.f));
	Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Box->SetCollisionResponseToAllChannels(ECR_Block);
}

ABenchmarkHookShotTarget::ABenchmarkHookShotTarget()
{
	Target = CreateDefaultSubobject<UHookShotTargetComponent>(TEXT("Target"));
	RootComponent = Target;
}

namespace
{
	struct FScoringScene
	{
		UWorld* World = nullptr;
		APlayerCharacter* Player = nullptr;
		TArray<UHookShotTargetComponent*> Targets;

		explicit FScoringScene(int32 NumTargets)
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("HookShotScoringBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Player = World->SpawnActor<APlayerCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
			Player->HookShotAbilityComponent->SetHookShotLevel(1);
			// The camera sits inside the capsule here: the player's own shapes stay out of the traces.
			TArray<UPrimitiveComponent*> Shapes;
			Player->GetComponents<UPrimitiveComponent>(Shapes);
			for (UPrimitiveComponent* Shape : Shapes)
			{
				Shape->SetCollisionEnabled(ECollisionEnabled::NoCollision);
			}
			FRandomStream Random(25);
			for (int32 Index = 0; Index < 100; ++Index)
			{
				const float Angle = Random.FRandRange(0.f, 2.f * PI);
				const float Radius = Random.FRandRange(800.f, 7000.f);
				World->SpawnActor<ABenchmarkHookShotBox>(FVector(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), 0.f), FRotator::ZeroRotator);
			}
			for (int32 Index = 0; Index < NumTargets; ++Index)
			{
				const float Angle = Random.FRandRange(-0.3f, 0.3f);
				const float Radius = Random.FRandRange(1000.f, 7000.f);
				const FVector Location(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), Random.FRandRange(200.f, 1500.f));
				ABenchmarkHookShotTarget* Actor = World->SpawnActor<ABenchmarkHookShotTarget>(Location, FRotator::ZeroRotator);
				ActorRenderTime::SetLastRenderTime(Actor, World->GetTimeSeconds());
				Targets.Add(Actor->Target);
			}
		}

		~FScoringScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		double ScoreAll(int32& OutTraces)
		{
			double Sum = 0.0;
			OutTraces = 0;
			const FVector From = Player->GetActorLocation();
			for (UHookShotTargetComponent* Target : Targets)
			{
				EHookShotTargetStatus Status;
				Sum += Target->ScoreFor(Player, From, From, FVector(1.f, 0.f, 0.f), Status);
				OutTraces += Target->GetLastTraceCount();
			}
			return Sum;
		}

		// The traces the score makes, made directly.
		int32 TraceAll()
		{
			int32 Hits = 0;
			FVector Camera;
			FRotator CameraRotation;
			Player->GetCameraTransform(Camera, CameraRotation);
			const FVector From = Player->GetActorLocation();
			for (UHookShotTargetComponent* Target : Targets)
			{
				FCollisionQueryParams Params(FName(TEXT("HookShotTrace")), false, Target->GetOwner());
				const FVector To = Target->GetComponentLocation();
				// As the score: the obstruction trace only when the line of sight is free.
				if (World->LineTraceTestByChannel(Camera, To, ECC_GameTraceChannel8, Params))
				{
					++Hits;
					continue;
				}
				Hits += World->LineTraceTestByChannel(From, To, ECC_GameTraceChannel8, Params) ? 1 : 0;
			}
			return Hits;
		}
	};

	void BM_HookShotScoring(benchmark::State& State)
	{
		FScoringScene Scene(int32(State.range(0)));
		int32 Traces = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.ScoreAll(Traces));
		}
		State.counters["traces_per_target"] = double(Traces) / double(Scene.Targets.Num());

		// The same scene's traces alone, timed here for the ratio.
		using FClock = std::chrono::steady_clock;
		constexpr int32 Rounds = 200;
		const FClock::time_point TraceStart = FClock::now();
		for (int32 Round = 0; Round < Rounds; ++Round)
		{
			benchmark::DoNotOptimize(Scene.TraceAll());
		}
		const double TraceSeconds = std::chrono::duration<double>(FClock::now() - TraceStart).count() / Rounds;
		const FClock::time_point ScoreStart = FClock::now();
		for (int32 Round = 0; Round < Rounds; ++Round)
		{
			benchmark::DoNotOptimize(Scene.ScoreAll(Traces));
		}
		const double ScoreSeconds = std::chrono::duration<double>(FClock::now() - ScoreStart).count() / Rounds;
		// Scoring over the same traces made directly.
		State.counters["score_over_traces"] = ScoreSeconds / TraceSeconds;
	}
}

BENCHMARK(BM_HookShotScoring)->Arg(10)->Arg(50)->Arg(200);
