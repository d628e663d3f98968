// The interaction manager's tick with 50 registered pickups around one local player, in third
// and in first person (where every candidate's check makes a line trace to it): the scoring,
// the stable sort, the focus walk and the timer, per tick at the manager's 1/30 s. Counters:
// "candidates" registered, "allocs" heap allocations per tick after warm-up (must stay 0).
// The budgets: at most 25 us (third person) and 60 us (first person) on one core.
#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 CandidateCount = 50;
	constexpr float TickInterval = 1.f / 30.f;

	struct FSelectionScene
	{
		UWorld* World = nullptr;
		UInteractionManagerComponent* Manager = nullptr;

		explicit FSelectionScene(UClass* PawnClass)
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("InteractionSelectBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ABasePlayerCharacter* Pawn = World->SpawnActor<ABasePlayerCharacter>(PawnClass, FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator, Params);
			Controller->Possess(Pawn);
			// Every pickup within its detector's reach of the player, most of them ahead.
			FRandomStream Random(50);
			for (int32 Index = 0; Index < CandidateCount; ++Index)
			{
				const float Angle = Random.FRandRange(-0.8f * PI, 0.8f * PI);
				const float Radius = Random.FRandRange(60.f, 150.f);
				const FVector Location = Pawn->GetActorLocation() + FVector(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), Random.FRandRange(-40.f, 40.f));
				// The base pickup is abstract; the arena's coin, taken by a press here, stands in.
				// It is held before its overlaps begin, or the player would walk into every coin at once.
				const FTransform Transform(FRotator::ZeroRotator, Location);
				AArenaCoinCollectible* Pickup = World->SpawnActorDeferred<AArenaCoinCollectible>(
					AArenaCoinCollectible::StaticClass(), Transform, nullptr, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
				Pickup->bCollectOnCollision = false;
				Pickup->Collision->SetSimulatePhysics(false);
				Pickup->FinishSpawning(Transform);
			}
			Manager = Pawn->GetInteractionManager(false);
			for (int32 Frame = 0; Frame < 10; ++Frame)
			{
				World->Tick(LEVELTICK_All, TickInterval);
			}
		}

		~FSelectionScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}
	};

	void RunSelection(benchmark::State& State, UClass* PawnClass)
	{
		FSelectionScene Scene(PawnClass);
		UInteractionManagerComponent* Manager = Scene.Manager;
		// Warm-up: the list's storage and the sort's scratch reach their size.
		for (int32 Tick = 0; Tick < 10; ++Tick)
		{
			Manager->TickComponent(TickInterval, LEVELTICK_All, nullptr);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Manager->TickComponent(TickInterval, LEVELTICK_All, nullptr);
			benchmark::DoNotOptimize(Manager->GetFocusedInteractable());
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["candidates"] = Manager->Interactables.Num();
		State.counters["focused"] = Manager->GetFocusedInteractable() != nullptr ? 1 : 0;
	}

	void BM_InteractionSelectThirdPerson(benchmark::State& State)
	{
		RunSelection(State, APlayerCharacter::StaticClass());
	}

	void BM_InteractionSelectFirstPerson(benchmark::State& State)
	{
		RunSelection(State, AFirstPersonPlayerCharacter::StaticClass());
	}
}

BENCHMARK(BM_InteractionSelectThirdPerson);
BENCHMARK(BM_InteractionSelectFirstPerson);
