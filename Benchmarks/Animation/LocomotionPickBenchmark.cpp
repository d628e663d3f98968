// Root-motion locomotion's cost:
//  - BM_LocomotionPick/0 and /1: one frame of the root-motion components of 100 enemies picking
//    from a 30-entry collection (idle, moving loops and transitions in eight directions, each
//    entry with or without two special-info objects) and playing what they pick; every enemy
//    changes its wanted velocity every 40 frames, so switches between cached montages happen
//    inside the timed part. The montages advance outside it. Target: under 300 us a frame, no
//    allocation after warm-up.
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Animation/LocomotionAnimCollection.h"
#include "Game/Animation/ScriptedCharacterAnimInstance.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	// AdvanceWorld changes each enemy's velocity once in 40 frames, staggered by index, so with
	// 100 enemies either two or three of them switch in one frame.
	constexpr int32 LocomotionEnemyCount = 100;
	constexpr float LocomotionFrameSeconds = 1.f / 60.f;

	// The sequence lasts exactly one second, so the offset in the second key equals the velocity:
	// for (200, 0, 0) the root travels 200 units by time 1. A different length would need the last
	// key's time and offset changed with it.
	UAnimSequence* MakeSequence(const FVector& Velocity)
	{
		UAnimSequence* Sequence = NewObject<UAnimSequence>(GetTransientPackage());
		Sequence->SequenceLength = 1.f;
		Sequence->bEnableRootMotion = true;
		Sequence->SetRootMotionKeys({FRootMotionKey{0.f, FVector::ZeroVector, 0.f}, FRootMotionKey{1.f, Velocity, 0.f}});
		return Sequence;
	}

	ULocomotionAnimCollection* MakeCollection(bool bSpecialInfo)
	{
		ULocomotionAnimCollection* Collection = NewObject<ULocomotionAnimCollection>(GetTransientPackage());
		for (int32 Index = 0; Index < 30; ++Index)
		{
			// Direction repeats every 8 entries and speed every 3, so a pair comes back after 24:
			// entries 1 and 25 both move at yaw 45 and speed 200. Entry 10 gets yaw 90 and, as 10
			// % 3 is 1, also speed 200.
			const float Yaw = (Index % 8) * 45.f;
			const FVector Velocity = Index == 0 ? FVector::ZeroVector : FRotator(0.f, Yaw, 0.f).Vector() * (150.f + 50.f * (Index % 3));
			FLocomotionAnim& Entry = Collection->LocomotionAnimations.AddDefaulted_GetRef();
			Entry.AnimSequence = Entry.Data.AnimSequence = MakeSequence(Velocity);
			// Entry 0 is the idle, 1 to 16 are moving loops that cover the eight directions twice,
			// and 17 to 29 are the 13 transitions.
			const bool bTransition = Index >= 17;
			Entry.Data.AnimType = bTransition ? ELocomotionAnimType::Transition : ELocomotionAnimType::Loop;
			Entry.Data.AnimMovementType = Index == 0 ? ELocomotionAnimMovementType::Idle : bTransition ? ELocomotionAnimMovementType::Accelerating : ELocomotionAnimMovementType::Movement;
			Entry.Data.AverageInfo.AnimInfo.Velocity = Velocity;
			Entry.Data.EndInfo.AnimInfo.Velocity = Velocity;
			// A transition ends turned half a circle from its direction, kept within -180 to 135:
			// entry 17 has yaw 45 and ends at -135.
			Entry.Data.EndInfo.AnimInfo.Rotation.Yaw = bTransition ? Yaw - 180.f : 0.f;
			if (bSpecialInfo)
			{
				Entry.Data.SpecialInfo = {NewObject<ULocomotionSpecialCharacterInfo_Base>(Collection), NewObject<ULocomotionSpecialCharacterInfo_Base>(Collection)};
			}
		}
		// The room holds this object by a plain pointer that garbage collection cannot see, so it
		// is rooted here and must be unrooted by the room's destructor.
		Collection->AddToRoot();
		return Collection;
	}

	struct FLocomotionRoom
	{
		// The steps depend on their order: the project directory is set before the ini is loaded,
		// and the collision profiles are read from it before an actor is spawned.
		explicit FLocomotionRoom(bool bSpecialInfo)
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("LocomotionBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Collection = MakeCollection(bSpecialInfo);
			for (int32 Index = 0; Index < LocomotionEnemyCount; ++Index)
			{
				FActorSpawnParameters Params;
				// Construction is deferred so that the mesh already has its anim instance class
				// when FinishSpawning completes the enemy.
				Params.bDeferConstruction = true;
				Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
				AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(Params);
				Enemy->GetMesh()->SetAnimInstanceClass(UScriptedCharacterAnimInstance::StaticClass());
				Enemy->FinishSpawning(FTransform(FVector(Index * 300.f, 0.f, 200.f)));
				URootMotionMovementComponent* RootMotion = Enemy->GetRootMotionMovementComponent();
				// One collection is shared by all the enemies, so it has to stay unchanged while
				// they run.
				RootMotion->LocomotionAnimCollection = Collection;
				Enemies.Add(Enemy);
			}
		}

		~FLocomotionRoom()
		{
			// Unrooting and destroying the world come before the collection pass, so that this
			// pass can reclaim both and the next run starts without them.
			Collection->RemoveFromRoot();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// New wanted velocities now and then, and the montages' advance.
		void AdvanceWorld()
		{
			for (int32 Index = 0; Index < Enemies.Num(); ++Index)
			{
				AEnemyBase* Enemy = Enemies[Index];
				// Enemies 0, 40 and 80 change on frame 0, enemy 39 on frame 1.
				if ((Frame + Index) % 40 == 0)
				{
					// The choice moves on by one at each change, so an enemy goes through a stop
					// and eight directions in 360 frames; the 800 warm-up frames hold 20 changes,
					// more than two rounds. Choice 8 is yaw 360, the same as 0.
					const int32 Choice = (Frame / 40 + Index) % 9;
					Enemy->SetTargetLocomotionVelocity(Choice == 0 ? FVector::ZeroVector : FRotator(0.f, Choice * 45.f, 0.f).Vector() * 200.f);
				}
				// The character's own tick keeps its locomotion data (current motion, itself).
				Enemy->Tick(LocomotionFrameSeconds);
				// The pose tick comes first because it queues the notifies that the next line
				// dispatches.
				Enemy->GetMesh()->TickPose(LocomotionFrameSeconds, false);
				Enemy->GetMesh()->ConditionallyDispatchQueuedAnimEvents();
			}
			++Frame;
		}

		// Calling the components directly keeps the rest of the world's tick out of the
		// measurement.
		void TickComponents()
		{
			for (AEnemyBase* Enemy : Enemies)
			{
				Enemy->GetRootMotionMovementComponent()->TickComponent(LocomotionFrameSeconds, LEVELTICK_All, nullptr);
			}
		}

		UWorld* World = nullptr;
		ULocomotionAnimCollection* Collection = nullptr;
		TArray<AEnemyBase*> Enemies;
		int32 Frame = 0;
	};

	void BM_LocomotionPick(benchmark::State& State)
	{
		// Argument 0 builds the entries without special-info objects, argument 1 with them.
		FLocomotionRoom Room(State.range(0) != 0);
		// Long enough for every enemy to have played every entry it will pick.
		for (int32 Warm = 0; Warm < 800; ++Warm)
		{
			Room.TickComponents();
			Room.AdvanceWorld();
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Room.TickComponents();
			Allocations += AllocationCounter::Stop();
			State.PauseTiming();
			Room.AdvanceWorld();
			State.ResumeTiming();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
		// A check on the result: if few of the 100 enemies hold a montage after the last frame,
		// the measured ticks were not doing the intended work.
		int32 Playing = 0;
		for (const AEnemyBase* Enemy : Room.Enemies)
		{
			Playing += Enemy->GetRootMotionMovementComponent()->GetRootLocomotionMontage() != nullptr ? 1 : 0;
		}
		State.counters["playing"] = Playing;

	}
	BENCHMARK(BM_LocomotionPick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}
