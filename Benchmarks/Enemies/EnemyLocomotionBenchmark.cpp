// The enemies' ground locomotion: BM_EnemyLocomotionFrame puts 50 or 100 enemies on the ArenaFight
// room's floor and navigation mesh, each walking a three-segment path of its own (again and again)
// with its standard walk, ledge checks on, turning through its rotation component. An iteration is
// one frame of every enemy's path-following step (segment update, direction, speed, the walk's
// velocity with its ledge probe) and rotation update; the world's frame (the movement itself) runs
// between iterations, untimed. The engine's collision queries of the timed part are counted.
// Budget: 0.4 ms a frame for 100 (4 us an enemy).
//
// BM_HitReactions: 200 hits a frame on 10 enemies (20 each, a burst of pellets) with at most 2
// reactions a frame an enemy, every hit at a point on the body, so that each of the 20 spawns finds
// its bone among 30 and the other 180 hits are turned away; an iteration is the frame's 200 hit
// events through the spawners; its counters give the spawns a frame and the heap allocations and
// bytes a spawn. Budget: 50 us.
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "BenchmarkProject.h"
#include "EnemyBenchmarkTypes.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "Engine/WorldCollisionStats.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/HitReactionEffectSpawnerComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameStateBase.h"
#include "HAL/PlatformTime.h"
#include "NavigationPath.h"
#include "NavigationSystem.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float LocomotionFrameSeconds = 1.f / 60.f;

class FLocomotionScene
{
public:
	explicit FLocomotionScene(int32 NumEnemies)
	{
		EnemyConsoleVariables::CVarEnableEnemyTickManager->Set(false);
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EnemyLocomotionBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		World->SetGameState(World->SpawnActor<AGameStateBase>());
		LoadArenaFightRoom(World);
		UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
		for (int32 Index = 0; Index < NumEnemies; ++Index)
		{
			// A 10 x 10 grid over the floor's middle.
			const FVector Start(-1350.f + (Index % 10) * 300.f, -1350.f + (Index / 10) * 300.f, 100.f);
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(AEnemyBase::StaticClass(), FTransform(Start), Params);
			Enemy->AIControllerClass = ALocomotionBenchmarkController::StaticClass();
			Enemy->FinishSpawning(FTransform(Start));
			Enemy->GetCharacterMovement()->MaxWalkSpeed = 400.f;
			AEnemyControllerBase* Controller = Enemy->GetEnemyController();
			Controller->SetActorTickEnabled(false);
			Walkers.Add({Enemy, Controller, Controller->GetEnemyPathFollowingComponent(), Controller->GetEnemyRotationComponent(), Start});
		}
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			StepWorld();
		}
	}

	~FLocomotionScene()
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
		EnemyConsoleVariables::CVarEnableEnemyTickManager->Set(true);
	}

	FORCENOINLINE double TimedFrame()
	{
		const double Start = FPlatformTime::Seconds();
		for (const FWalker& Walker : Walkers)
		{
			Walker.PathFollowing->UpdateMovement(LocomotionFrameSeconds);
			Walker.Rotation->UpdateRotation(LocomotionFrameSeconds);
		}
		return FPlatformTime::Seconds() - Start;
	}

	// A new three-segment path for every enemy that finished its last; then the world's frame.
	void StepWorld()
	{
		for (FWalker& Walker : Walkers)
		{
			if (Walker.PathFollowing->GetStatus() == EPathFollowingStatus::Idle)
			{
				GiveSquarePath(Walker);
			}
		}
		World->Tick(LEVELTICK_All, LocomotionFrameSeconds);
		++GFrameNumber;
	}

	int32 NumMoving() const
	{
		int32 Moving = 0;
		for (const FWalker& Walker : Walkers)
		{
			Moving += Walker.PathFollowing->GetStatus() == EPathFollowingStatus::Moving ? 1 : 0;
		}
		return Moving;
	}
	int32 NumEnemies() const { return Walkers.Num(); }

private:
	struct FWalker
	{
		AEnemyBase* Enemy;
		AEnemyControllerBase* Controller;
		UEnemyPathFollowingComponent* PathFollowing;
		UEnemyRotationComponent* Rotation;
		FVector Home;
		int32 Laps = 0;
	};

	// Three sides of a 200-unit square from where the enemy stands, turning left or right by lap.
	void GiveSquarePath(FWalker& Walker)
	{
		const FVector Feet = Walker.Enemy->GetNavAgentLocation();
		const float Side = (Walker.Laps++ % 2 == 0) ? 200.f : -200.f;
		const TArray<FVector> Points{Feet, Feet + FVector(Side, 0.f, 0.f), Feet + FVector(Side, Side, 0.f), Feet + FVector(0.f, Side, 0.f)};
		FNavPathSharedPtr Path = MakeShared<FNavigationPath, ESPMode::ThreadSafe>(Points);
		Path->MarkReady();
		Walker.PathFollowing->RequestMove(FAIMoveRequest(Points.Last()), Path);
	}

	FBenchmarkProject Project;
	UWorld* World = nullptr;
	TArray<FWalker> Walkers;
};
}

static void BM_EnemyLocomotionFrame(benchmark::State& State)
{
	FLocomotionScene Scene(static_cast<int32>(State.range(0)));
	double Seconds = 0.0;
	int64 Frames = 0;
	int64 Moving = 0;
	uint64 Queries = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		Scene.StepWorld();
		Moving += Scene.NumMoving();
		const uint64 Before = GetWorldCollisionQueryCount();
		State.ResumeTiming();
		Seconds += Scene.TimedFrame();
		State.PauseTiming();
		Queries += GetWorldCollisionQueryCount() - Before;
		State.ResumeTiming();
		++Frames;
	}
	const double PerFrame = static_cast<double>(FMath::Max<int64>(Frames, 1));
	State.counters["enemies"] = Scene.NumEnemies();
	State.counters["moving"] = Moving / PerFrame;
	State.counters["frame_us"] = Seconds / PerFrame * 1e6;
	State.counters["per_enemy_us"] = Seconds / PerFrame * 1e6 / FMath::Max(Scene.NumEnemies(), 1);
	State.counters["queries_per_frame"] = Queries / PerFrame;
}
BENCHMARK(BM_EnemyLocomotionFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

namespace
{
class FHitReactionScene
{
public:
	FHitReactionScene()
	{
		EnemyConsoleVariables::CVarEnableEnemyTickManager->Set(false);
		EnemyTweakables::HitReactionsMaxPerFrame.GetMutable() = 2;
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("HitReactionBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		World->SetGameState(World->SpawnActor<AGameStateBase>());
		USkeletalMesh* Skeleton = NewObject<USkeletalMesh>(World);
		// A 30-bone chain, a body's worth.
		for (int32 Index = 0; Index < 30; ++Index)
		{
			FMeshBoneInfo& Bone = Skeleton->Bones.AddDefaulted_GetRef();
			Bone.Name = *FString::Printf(TEXT("bone_%d"), Index);
			Bone.ParentIndex = Index - 1;
			Bone.RefPose = FTransform(FVector(0.f, Index % 2 ? 5.f : -5.f, Index == 0 ? 0.f : 6.f));
		}
		for (int32 Index = 0; Index < 10; ++Index)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			const FTransform At(FVector((Index % 10) * 300.f, (Index / 10) * 300.f, 100.f));
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(AEnemyBase::StaticClass(), At, Params);
			Enemy->FindComponentByClass<UHitReactionEffectSpawnerComponent>()->EffectContainerClass = AHitReactionBenchmarkContainer::StaticClass();
			Enemy->GetMesh()->SetSkeletalMesh(Skeleton);
			Enemy->FinishSpawning(At);
			Enemies.Add(Enemy);
		}
	}

	~FHitReactionScene()
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
		EnemyTweakables::HitReactionsMaxPerFrame.GetMutable() = 0;
		EnemyConsoleVariables::CVarEnableEnemyTickManager->Set(true);
	}

	// Twenty hits on every enemy: 200 hits, at most 2 reactions per enemy.
	FORCENOINLINE double TimedFrame()
	{
		const double Start = FPlatformTime::Seconds();
		for (AEnemyBase* Enemy : Enemies)
		{
			FCorvainDamageEvent Event;
			Event.ImpactPoint = Enemy->GetActorLocation() + FVector(10.f, 0.f, 40.f);
			Event.DamageDirection = FVector(-1.f, 0.f, 0.f);
			UHealthComponent* Health = Enemy->GetHealthComponent();
			for (int32 Hit = 0; Hit < 20; ++Hit)
			{
				Health->OnVisualDamageTaken.Broadcast(Enemy, Event);
			}
		}
		return FPlatformTime::Seconds() - Start;
	}

	// The frame's reactions go, as their effects would end, and the next frame begins. The game's
	// loop collects garbage after the world's tick, so destroyed containers' memory is used again;
	// without it the heap would only grow, every spawn would touch fresh pages and the frame would
	// measure page faults instead of the reactions. Collected every frame, untimed.
	void StepWorld()
	{
		for (TActorIterator<AHitReactionBenchmarkContainer> It(World); It; ++It)
		{
			It->Destroy();
		}
		World->Tick(LEVELTICK_All, LocomotionFrameSeconds);
		CollectGarbage(RF_NoFlags);
		++GFrameNumber;
	}

	int32 NumReactions() const
	{
		int32 Reactions = 0;
		for (TActorIterator<AHitReactionBenchmarkContainer> It(World); It; ++It)
		{
			++Reactions;
		}
		return Reactions;
	}

private:
	FBenchmarkProject Project;
	UWorld* World = nullptr;
	TArray<AEnemyBase*> Enemies;
};
}

static void BM_HitReactions(benchmark::State& State)
{
	FHitReactionScene Scene;
	double Seconds = 0.0;
	int64 Frames = 0;
	int64 Reactions = 0;
	int64 Allocations = 0;
	int64 Bytes = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		Scene.StepWorld();
		AllocationCounter::Start();
		State.ResumeTiming();
		Seconds += Scene.TimedFrame();
		State.PauseTiming();
		Allocations += AllocationCounter::Stop();
		Bytes += AllocationCounter::CountedBytes();
		Reactions += Scene.NumReactions();
		State.ResumeTiming();
		++Frames;
	}
	const double PerFrame = static_cast<double>(FMath::Max<int64>(Frames, 1));
	const double Spawns = static_cast<double>(FMath::Max<int64>(Reactions, 1));
	State.counters["frame_us"] = Seconds / PerFrame * 1e6;
	State.counters["reactions_per_frame"] = Reactions / PerFrame;
	State.counters["allocations_per_spawn"] = Allocations / Spawns;
	State.counters["bytes_per_spawn"] = Bytes / Spawns;
}
BENCHMARK(BM_HitReactions)->Unit(benchmark::kMicrosecond);
