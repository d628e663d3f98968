// A correction replay of 32 saved moves of the owning client's running player while its sword's
// approach carries it (each replayed move runs the weapon's update before the step and hands the
// step's displacement to the move, which carries it in its own sweep), beside the same replay with
// the sword at rest. The approach replay should cost at most 1.15 times the plain one; counter
// "allocs" is heap allocations per replay.
#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeAttack.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"
#include "MeleeBenchmarkTypes.h"

#include <benchmark/benchmark.h>

namespace MeleeReplayBenchmarkImpl
{
	constexpr float StepTime = 1.f / 60.f;
	constexpr int32 ReplayedMoves = 32;

	// The owning client's player running over a large floor with a blade whose set moves it ahead
	// without a target (600 cm/s, for 2000 units) before each strike.
	struct FApproachingPlayer
	{
		UWorld* World = nullptr;
		APlayerCharacter* Player = nullptr;
		UPlayerMovementComponent* Movement = nullptr;
		AMeleeWeaponBase* Weapon = nullptr;
		const FVector Start = FVector(-40000.f, 0.f, 88.f + 2.15f);

		FApproachingPlayer()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MeleeReplayBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			SpawnFloor();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			Player = World->SpawnActor<APlayerCharacter>(Start, FRotator::ZeroRotator, Params);
			Controller->Possess(Player);
			Movement = CastChecked<UPlayerMovementComponent>(Player->GetCharacterMovement());
			Player->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
			Player->bIsGrounded = true;
			Player->GroundMovementType = EGroundMovementType::Running;
			Player->TargetGroundMovementType = EGroundMovementType::Running;
			Player->MovementInputWorldSpace = FVector(1.f, 0.f, 0.f);

			Weapon = World->SpawnActor<AMeleeBenchmarkBlade>();
			UMeleeAttack* Attack = NewObject<UMeleeAttack>(Weapon);
			Attack->AnimMontageMove = NewObject<UAnimMontage>(Attack);
			Attack->AnimMontageMove->SequenceLength = 0.2f;
			Attack->AnimMontageMove->AddAnimCompositeSection(TEXT("Loop"), 0.f);
			Attack->AnimMontageMove->CompositeSections[0].NextSectionName = TEXT("Loop");
			Attack->AnimMontageAttack = NewObject<UAnimMontage>(Attack);
			Attack->AnimMontageAttack->SequenceLength = 1.f;
			for (FMeleeAttackSet* Set : {&Weapon->AttackSetIdle, &Weapon->AttackSetMoving})
			{
				Set->AttackData.AddDefaulted_GetRef().Attack = Attack;
				Set->MoveWithOutTarget = true;
				Set->MoveSpeedNoTarget = 600.f;
				Set->MoveMaxDistanceWithoutTarget = 2000.f;
			}
			Weapon->OnCollected(Player);
			Player->CurrentMeleeWeapon = Weapon;
			World->Tick(LEVELTICK_All, StepTime);
			Player->SetRole(ROLE_AutonomousProxy);
		}

		void SpawnFloor()
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			AActor* Actor = World->SpawnActor<AActor>(Params);
			UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
			Box->InitBoxExtent(FVector(100000.f, 100000.f, 50.f));
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Box->Mobility = EComponentMobility::Static;
			Actor->SetRootComponent(Box);
			Box->SetWorldLocation(FVector(0.f, 0.f, -50.f));
			Box->RegisterComponent();
			Actor->FinishSpawning(FTransform(FVector(0.f, 0.f, -50.f)));
		}

		FNetworkPredictionData_Client_Character& ClientData() const { return *Movement->GetPredictionData_Client_Character(); }

		void Reset()
		{
			Player->SetActorLocation(Start, false, nullptr, ETeleportType::TeleportPhysics);
			Movement->Velocity = FVector(900.f, 0.f, 0.f);
			Movement->SetMovementMode(MOVE_Walking);
			// Running at the running speed, as the plain replay's player does: the world's tick with
			// no stick input made it idle.
			Player->GroundMovementType = EGroundMovementType::Running;
			Player->TargetGroundMovementType = EGroundMovementType::Running;
			Player->MovementInputWorldSpace = FVector(1.f, 0.f, 0.f);
		}

		// A new melee from where the player stands: its approach runs ahead along the aim.
		bool Restart()
		{
			Weapon->CancelMelee(0.f);
			return Weapon->RequestMeleeStart(1) && Weapon->IsMovingToTarget();
		}

		// Records the moves the replays replay, from the start.
		void RecordMoves()
		{
			Reset();
			FNetworkPredictionData_Client_Character& Data = ClientData();
			Data.SavedMoves.Reset();
			const FVector Accel(Movement->GetMaxAcceleration(), 0.f, 0.f);
			for (int32 Index = 0; Index < ReplayedMoves; ++Index)
			{
				FSavedMovePtr Move = Data.CreateSavedMove();
				Data.CurrentTimeStamp += StepTime;
				Move->SetMoveFor(Player, StepTime, Accel, Data);
				Movement->MoveAutonomous(Move->TimeStamp, Move->DeltaTime, Move->GetCompressedFlags(), Move->Acceleration);
				Move->PostUpdate(Player, FSavedMove_Character::PostUpdate_Record);
				Data.SavedMoves.Push(MoveTemp(Move));
			}
		}
	};

	FApproachingPlayer& ApproachingPlayer()
	{
		static FApproachingPlayer Instance;
		return Instance;
	}

	// Replays the recorded moves once an iteration from wherever the last replay left the player
	// (back at the start every 100), with a new approach before each.
	void RunReplays(benchmark::State& State, FApproachingPlayer& P, bool bApproach)
	{
		int64 Allocations = 0;
		int32 Replays = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			if (++Replays % 100 == 0)
			{
				P.Reset();
			}
			if (bApproach && !P.Restart())
			{
				State.SkipWithError("the approach did not start");
				break;
			}
			P.ClientData().bUpdatePosition = true;
			AllocationCounter::Start();
			State.ResumeTiming();
			P.Movement->ClientUpdatePositionAfterServerUpdate();
			State.PauseTiming();
			Allocations += AllocationCounter::Stop();
			State.ResumeTiming();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
}

using namespace MeleeReplayBenchmarkImpl;

static void BM_PlainReplayOf32Moves(benchmark::State& State)
{
	FApproachingPlayer& P = ApproachingPlayer();
	P.Weapon->CancelMelee(0.f);
	P.RecordMoves();
	RunReplays(State, P, false);
}
BENCHMARK(BM_PlainReplayOf32Moves);

static void BM_MeleeReplay(benchmark::State& State)
{
	FApproachingPlayer& P = ApproachingPlayer();
	if (!P.Restart())
	{
		State.SkipWithError("the approach did not start");
		return;
	}
	P.RecordMoves();
	for (int32 Warm = 0; Warm < 5; ++Warm)
	{
		P.Restart();
		P.ClientData().bUpdatePosition = true;
		P.Movement->ClientUpdatePositionAfterServerUpdate();
		if (!P.Weapon->IsMovingToTarget())
		{
			State.SkipWithError("the approach ended during a replay");
			return;
		}
	}
	RunReplays(State, P, true);
}
BENCHMARK(BM_MeleeReplay);
