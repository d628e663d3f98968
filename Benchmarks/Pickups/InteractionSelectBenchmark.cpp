// The interaction manager's tick with 50 registered pickups around one local player, in third
// and in first person (where a candidate asked for focus within reach is traced to): the
// scoring, the stable sort, the focus walk and the timer, per tick at the manager's 1/30 s.
// Counters: "candidates" registered, "focused" whether one has the focus, "asked" candidates
// asked for focus a tick, "traces" the line traces among them, "allocs" heap allocations per
// tick after warm-up (must stay 0).
// The budgets: at most 25 us (third person) and 60 us (first person) on one core.
#include "CoreMinimal.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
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

		FSelectionScene(bool bFirstPerson, float MinRadius)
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
			// There is no floor: the players fly where they start, or every candidate would be
			// refused as one used in the air.
			const FVector Start(0.f, 0.f, 500.f);
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), Start, FRotator::ZeroRotator, Params);
			Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			Controller->Possess(Player);
			ABasePlayerCharacter* Pawn = Player;
			if (bFirstPerson)
			{
				// A first-person body takes over from the player character, which stays the
				// third-person pawn, out of the way of the body's traces.
				Controller->SpawnFirstPersonPawn(AFirstPersonPlayerCharacter::StaticClass(), Start + FVector(3000.f, 0.f, 0.f), FRotator::ZeroRotator, true);
				Controller->PossessFirstPersonPawn();
				Pawn = Controller->GetPawn<AFirstPersonPlayerCharacter>();
				Pawn->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			}
			// Every pickup within its detector's reach of the player, most of them ahead.
			FRandomStream Random(50);
			for (int32 Index = 0; Index < CandidateCount; ++Index)
			{
				const float Angle = Random.FRandRange(-0.8f * PI, 0.8f * PI);
				const float Radius = Random.FRandRange(MinRadius, 150.f);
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

	void RunSelection(benchmark::State& State, bool bFirstPerson, float MinRadius = 60.f)
	{
		FSelectionScene Scene(bFirstPerson, MinRadius);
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
		// Candidates asked for focus a tick: the ranked list up to the focused one. In first
		// person those within the body's reach of its camera are traced, one line each.
		const int32 Focused = Manager->Interactables.IndexOfByPredicate(
			[Manager](const FInteractableForCharacter& Entry) { return Entry.Interactable == Manager->GetFocusedInteractable(); });
		const int32 Asked = Focused == INDEX_NONE ? Manager->Interactables.Num() : Focused + 1;
		const APlayerCameraManager* Camera = Manager->CachedPC->PlayerCameraManager;
		int32 Traces = 0;
		for (int32 Index = 0; bFirstPerson && Camera != nullptr && Index < Asked; ++Index)
		{
			const UInteractableSphereComponent* Sphere = Cast<UInteractableSphereComponent>(Manager->Interactables[Index].Interactable);
			Traces += Sphere != nullptr && FVector::Dist(Camera->GetCameraLocation(), Sphere->GetComponentLocation()) <= Sphere->FirstPersonProperties.InteractDistance ? 1 : 0;
		}
		State.counters["asked"] = Asked;
		State.counters["traces"] = Traces;
	}

	void BM_InteractionSelectThirdPerson(benchmark::State& State)
	{
		RunSelection(State, false);
	}

	void BM_InteractionSelectFirstPerson(benchmark::State& State)
	{
		RunSelection(State, true);
	}

	// Every pickup beyond the body's reach (100 units from its camera): each is asked and
	// refused, none is traced and none takes the focus.
	void BM_InteractionSelectFirstPersonNoneInReach(benchmark::State& State)
	{
		RunSelection(State, true, 110.f);
	}
}

BENCHMARK(BM_InteractionSelectThirdPerson);
BENCHMARK(BM_InteractionSelectFirstPerson);
BENCHMARK(BM_InteractionSelectFirstPersonNoneInReach);
