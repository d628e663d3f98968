// Pickup motion per frame: the suckers' look at the pickups waiting for them (500 pickups out of
// reach, 2 players with 2 remote suckers each; a sucker looks every 1/30 s, so at 60 frames a
// second each frame has at most both players' looks), and a burst of 30 coins starting their
// fly-out from the ground (their ground and landing traces and navigation queries; no
// navigation data, so each query fails as fast as it can).
// The budgets: the suckers' looks at most 0.15 ms a frame; the 30 starts at most 1 ms.
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/RemoteSuckerComponent.h"
#include "Game/Components/SuckSourceComponent.h"
#include "Game/Components/SuckerComponent.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameStateBase.h"

#include "AllocationCounter.h"
#include "BenchmarkProject.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 WaitingPickups = 500;
	constexpr int32 BurstCoins = 30;

	struct FLootMotionScene
	{
		FBenchmarkProject Project;
		UWorld* World = nullptr;
		TArray<USuckerComponent*> Suckers;
		TArray<UFlyOutComponent*> FlyOuts;

		FLootMotionScene()
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("LootMotionBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SetGameState(World->SpawnActor<AGameStateBase>());
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			for (const FVector& Start : {FVector(0.f, 0.f, 500.f), FVector(0.f, 3000.f, 500.f)})
			{
				APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), Start, FRotator::ZeroRotator, Params);
				Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
				Suckers.Add(Player->Sucker);
				for (int32 Remote = 0; Remote < 2; ++Remote)
				{
					URemoteSuckerComponent* Sphere = NewObject<URemoteSuckerComponent>(Player);
					Sphere->InitSphereRadius(300.f);
					Sphere->RegisterComponent();
					Sphere->SetWorldLocation(Start + FVector(-2000.f * (Remote + 1), 0.f, 0.f));
					Sphere->SetPlayerSuckerComponent(Player->Sucker);
				}
			}
			// Pickups waiting far from every sucker: each look measures and passes them all.
			FRandomStream Random(63);
			for (int32 Index = 0; Index < WaitingPickups; ++Index)
			{
				const FVector Where(Random.FRandRange(5000.f, 9000.f), Random.FRandRange(-4000.f, 4000.f), 500.f);
				AActor* Pickup = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Where), Params);
				USceneComponent* Root = NewObject<USceneComponent>(Pickup);
				Pickup->SetRootComponent(Root);
				Root->RegisterComponent();
				Root->SetWorldLocation(Where);
				USuckSourceComponent* Source = NewObject<USuckSourceComponent>(Pickup);
				Source->RegisterComponent();
				Source->RegisterWithAllSuckers();
			}
			// A floor and the burst's coins on it, at rest.
			AActor* Floor = World->SpawnActor<AActor>();
			UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
			Box->InitBoxExtent(FVector(4000.f, 4000.f, 50.f));
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Floor->SetRootComponent(Box);
			Box->RegisterComponent();
			Box->SetWorldLocation(FVector(-10000.f, 0.f, -50.f));
			for (int32 Index = 0; Index < BurstCoins; ++Index)
			{
				const FTransform Where(FVector(-10000.f + 60.f * Index, 0.f, 40.f));
				AArenaCoinCollectible* Coin = World->SpawnActorDeferred<AArenaCoinCollectible>(AArenaCoinCollectible::StaticClass(), Where, nullptr, nullptr,
					ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
				Coin->bShouldFlyOut = false;
				Coin->FinishSpawning(Where);
				FlyOuts.Add(Coin->FlyOutComp);
			}
		}

		~FLootMotionScene()
		{
			World->DestroyWorld(false);
		}
	};

	void BM_SuckerLooks(benchmark::State& State)
	{
		FLootMotionScene Scene;
		for (USuckerComponent* Sucker : Scene.Suckers)
		{
			Sucker->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			for (USuckerComponent* Sucker : Scene.Suckers)
			{
				Sucker->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr);
			}
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["waiting"] = Scene.Suckers[0]->SourceComponents.Num();
	}

	void BM_FlyOutBurst(benchmark::State& State)
	{
		FLootMotionScene Scene;
		for (auto _ : State)
		{
			for (UFlyOutComponent* FlyOut : Scene.FlyOuts)
			{
				FlyOut->Activate(true);
			}
			State.PauseTiming();
			for (UFlyOutComponent* FlyOut : Scene.FlyOuts)
			{
				FlyOut->Deactivate();
				FlyOut->UpdatedComponent->SetWorldLocation(FlyOut->StartLocation);
			}
			State.ResumeTiming();
		}
		State.counters["coins"] = Scene.FlyOuts.Num();
		State.counters["started"] = Scene.FlyOuts[0]->HasFlyOutStarted() ? 1 : 0;
	}
}

BENCHMARK(BM_SuckerLooks);
BENCHMARK(BM_FlyOutBurst);
