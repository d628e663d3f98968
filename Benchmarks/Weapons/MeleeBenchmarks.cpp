// The melee weapon's per-frame sweep: three damage shapes of a held blade swept along its
// recorded path through a 0.2 s damage window, one call a frame. Under 40 µs a frame at 30 and
// at 60 frames a second on one core; counter "allocs" is heap allocations per sweep and must
// stay 0 (the hit list keeps its capacity).
#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeAttack.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"
#include "MeleeBenchmarkTypes.h"

#include <benchmark/benchmark.h>

namespace
{
	// A world with one possessed player character in the strike of a blade with three shapes.
	struct FHeldBlade
	{
		FHeldBlade()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MeleeBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			Character = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator);
			Controller->Possess(Character);
			Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			Character->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
			Character->bIsGrounded = true;

			Weapon = World->SpawnActor<AMeleeBenchmarkBlade>();
			UMeleeAttack* Attack = NewObject<UMeleeAttack>(Weapon);
			Attack->AnimMontageMove = NewObject<UAnimMontage>(Attack);
			Attack->AnimMontageMove->SequenceLength = 0.2f;
			Attack->AnimMontageAttack = NewObject<UAnimMontage>(Attack);
			Attack->AnimMontageAttack->SequenceLength = 1.f;
			// A swing across the front: out to the right, over, and in to the left.
			Attack->TracePositionCurve.AddPoint(0.2f, FVector(40.f, 60.f, 0.f));
			Attack->TracePositionCurve.AddPoint(0.25f, FVector(80.f, 30.f, 10.f));
			Attack->TracePositionCurve.AddPoint(0.3f, FVector(100.f, 0.f, 20.f));
			Attack->TracePositionCurve.AddPoint(0.35f, FVector(80.f, -30.f, 10.f));
			Attack->TracePositionCurve.AddPoint(0.4f, FVector(40.f, -60.f, 0.f));
			Attack->TraceRotationCurve.AddPoint(0.2f, FQuat(FRotator(0.f, 60.f, 0.f)));
			Attack->TraceRotationCurve.AddPoint(0.3f, FQuat::Identity);
			Attack->TraceRotationCurve.AddPoint(0.4f, FQuat(FRotator(0.f, -60.f, 0.f)));
			for (FMeleeAttackSet* Set : {&Weapon->AttackSetIdle, &Weapon->AttackSetMoving, &Weapon->AttackSetAir})
			{
				Set->AttackData.AddDefaulted_GetRef().Attack = Attack;
			}
			Weapon->OnCollected(Character);
			World->Tick(LEVELTICK_All, 1.f / 60.f);
			bLocal = Character->IsLocallyControlled();
			bReady = Weapon->RequestMeleeStart(1) && Weapon->GetCurrentAttackData() != nullptr;
		}

		~FHeldBlade()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
		APlayerCharacter* Character = nullptr;
		AMeleeWeaponBase* Weapon = nullptr;
		bool bReady = false;
		bool bLocal = false;
	};

	void BM_MeleeSweep(benchmark::State& State)
	{
		FHeldBlade Blade;
		if (!Blade.bReady)
		{
			State.SkipWithError(Blade.bLocal ? "the melee did not start" : "the player is not locally controlled");
			return;
		}
		const float FrameTime = 1.f / float(State.range(0));
		const int32 Frames = FMath::RoundToInt(0.2f / FrameTime);
		// Warm the hit list once, as the first frame of a game's first swing does.
		Blade.Weapon->DoMeleeSweepTrace(0.2f, 0.2f + FrameTime);
		int32 Frame = 0;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			const float Start = 0.2f + FrameTime * float(Frame);
			benchmark::DoNotOptimize(Blade.Weapon->DoMeleeSweepTrace(Start, Start + FrameTime));
			Frame = (Frame + 1) % Frames;
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_MeleeSweep)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);
}
