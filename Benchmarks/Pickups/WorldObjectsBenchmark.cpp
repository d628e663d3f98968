// The world objects' per-frame work around one local player.
// BM_DiscoverableCacheRebuild: the interaction manager gathers the world's 5,000 undiscovered
// discoverables again (a discoverable changed state) and tests them, all beyond its radius.
// BM_DiscoverableCachedTick: a tick with 500 cached discoverables within the radius and ahead:
// the radius and view test of each and its nearby update.
// BM_DoorAnimationUpdates: one frame of 50 doors' animation updates, each door with three
// condition components and the player in its trigger (the decision asks each condition).
// Counters: "cached" entries in the cache, "near" members of the manager's set, "allocs" heap
// allocations per call after warm-up.
// The budgets: at most 2 ms for the rebuild, 50 us for the cached tick, 0.2 ms for the
// 50 doors.
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/LevelObjects/DoorAnimInstance.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"
#include "WorldObjectsBenchmarkTypes.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FWorldObjectsScene
	{
		UWorld* World = nullptr;
		UInteractionManagerComponent* Manager = nullptr;

		FWorldObjectsScene()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			// Not a boot map's name: single-room play, where discovery runs without a biome.
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("WorldObjectsBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->SetGameState(World->SpawnActor<ACorvainGameState>());
			World->BeginPlay();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator, Params);
			Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			Controller->Possess(Player);
			Manager = Player->GetInteractionManager(false);
		}

		// Count actors with a discoverable each, on a grid from Start with Spacing between them.
		void AddDiscoverables(int32 Count, const FVector& Start, float Spacing)
		{
			const int32 Row = FMath::CeilToInt(FMath::Sqrt(static_cast<float>(Count)));
			for (int32 Index = 0; Index < Count; ++Index)
			{
				const FVector Location = Start + FVector((Index / Row) * Spacing, (Index % Row - Row / 2) * Spacing, 0.f);
				AActor* Actor = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Location));
				USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
				Actor->SetRootComponent(Root);
				Root->RegisterComponent();
				Actor->SetActorLocation(Location);
				UDiscoverableComponent* Discoverable = NewObject<UDiscoverableComponent>(Actor, TEXT("Discoverable"));
				Discoverable->RegisterComponent();
			}
		}

		~FWorldObjectsScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}
	};

	void Report(benchmark::State& State, const UInteractionManagerComponent* Manager, uint64 Allocations)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
		State.counters["cached"] = Manager->DiscoverableCache.Num();
		State.counters["near"] = Manager->Discoverables.Num();
	}

	void BM_DiscoverableCacheRebuild(benchmark::State& State)
	{
		FWorldObjectsScene Scene;
		// Beyond the 2,400 radius, ahead of the player.
		Scene.AddDiscoverables(5000, FVector(3000.f, 0.f, 500.f), 60.f);
		UInteractionManagerComponent* Manager = Scene.Manager;
		for (int32 Warm = 0; Warm < 3; ++Warm)
		{
			Manager->DiscoverableStateChange();
			Manager->UpdateDiscoverables();
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Manager->DiscoverableStateChange();
			Manager->UpdateDiscoverables();
		}
		Report(State, Manager, AllocationCounter::Stop());
	}

	void BM_DiscoverableCachedTick(benchmark::State& State)
	{
		FWorldObjectsScene Scene;
		// Within the radius and ahead: every one joins the set and is updated.
		Scene.AddDiscoverables(500, FVector(300.f, 0.f, 500.f), 60.f);
		UInteractionManagerComponent* Manager = Scene.Manager;
		for (int32 Warm = 0; Warm < 3; ++Warm)
		{
			Manager->UpdateDiscoverables();
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Manager->UpdateDiscoverables();
		}
		Report(State, Manager, AllocationCounter::Stop());
	}
}

namespace
{
	void BM_DoorAnimationUpdates(benchmark::State& State)
	{
		FWorldObjectsScene Scene;
		APawn* Player = Scene.Manager->CachedPC->GetPawn();
		TArray<UDoorAnimInstance*> Animations;
		for (int32 Index = 0; Index < 50; ++Index)
		{
			ADoor* Door = Scene.World->SpawnActor<ADoor>(ADoor::StaticClass(), FTransform(FVector(Index * 500.f, 3000.f, 500.f)));
			for (int32 Condition = 0; Condition < 3; ++Condition)
			{
				NewObject<UBenchmarkDoorCondition>(Door)->RegisterComponent();
			}
			// A character at every door: the decision walks its conditions.
			Door->OverlappedActors.Add(Player);
			Animations.Add(NewObject<UDoorAnimInstance>(NewObject<USkeletalMeshComponent>(Door)));
		}
		const auto Frame = [&Animations] {
			for (UDoorAnimInstance* Animation : Animations)
			{
				Animation->NativeUpdateAnimation(1.f / 60.f);
			}
		};
		Frame();
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Frame();
			benchmark::DoNotOptimize(Animations[0]->bDoorOpenable);
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["openable"] = Animations[0]->bDoorOpenable ? 1 : 0;
	}
}

BENCHMARK(BM_DoorAnimationUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiscoverableCacheRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiscoverableCachedTick)->Unit(benchmark::kMicrosecond);
