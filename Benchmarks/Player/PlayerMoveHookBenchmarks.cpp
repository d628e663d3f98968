// The player character's predicted movement with its hooks, on one core, on a flat floor:
//  - one recorded movement step as the owning client makes it: the saved move with the character's
//    state and extra record, the step with the pre-step update (sprint, ground type, gravity,
//    pushes, attribute easing, the dash and hook shot) and the bookkeeping after it;
//  - a correction replay of 32 saved moves, beside 32 plain steps from the same start.
// The replay should cost at most 1.25 times the 32 steps; counter "allocs" (heap allocations per
// iteration once warm) must stay 0 for both the step and the replay.
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace PlayerMoveHookBenchmarksImpl
{
	constexpr float StepTime = 1.f / 60.f;
	constexpr int32 ReplayedMoves = 32;

	// The player character running over a large flat floor, as its owning client: its moves are
	// saved and replayed as the client's are.
	struct FRunningPlayer
	{
		UWorld* World = nullptr;
		APlayerCharacter* Player = nullptr;
		UPlayerMovementComponent* Movement = nullptr;
		const FVector Start = FVector(-4000.f, 0.f, 88.f + 2.15f);

		FRunningPlayer()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PlayerMoveHookBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			SpawnFloor();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Player = World->SpawnActor<APlayerCharacter>(Start, FRotator::ZeroRotator, Params);
			Movement = CastChecked<UPlayerMovementComponent>(Player->GetCharacterMovement());
			Movement->bRunPhysicsWithNoController = true;
			// Running: the speed the player's ground movement type gives it.
			Player->GroundMovementType = EGroundMovementType::Running;
			Player->TargetGroundMovementType = EGroundMovementType::Running;
			Player->MovementInputWorldSpace = FVector(1.f, 0.f, 0.f);
			Player->SetRole(ROLE_AutonomousProxy);
			World->Tick(LEVELTICK_All, StepTime);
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

		void Reset()
		{
			Player->SetActorLocation(Start, false, nullptr, ETeleportType::TeleportPhysics);
			Movement->Velocity = FVector(900.f, 0.f, 0.f);
			Movement->SetMovementMode(MOVE_Walking);
		}

		FVector Accel() const { return FVector(Movement->GetMaxAcceleration(), 0.f, 0.f); }

		FNetworkPredictionData_Client_Character& ClientData() const { return *Movement->GetPredictionData_Client_Character(); }

		// One move as the client records and performs it; the move is kept (at most Keep of them).
		void RecordedStep(int32 Keep)
		{
			FNetworkPredictionData_Client_Character& Data = ClientData();
			// The oldest move acknowledged: back to the pool the next move comes from, as on a client.
			if (Data.SavedMoves.Num() >= Keep)
			{
				Data.FreeMove(Data.SavedMoves[0]);
				Data.SavedMoves.RemoveAt(0, 1, false);
			}
			FSavedMovePtr Move = Data.CreateSavedMove();
			Data.CurrentTimeStamp += StepTime;
			Move->SetMoveFor(Player, StepTime, Accel(), Data);
			Movement->MoveAutonomous(Move->TimeStamp, Move->DeltaTime, Move->GetCompressedFlags(), Move->Acceleration);
			Move->PostUpdate(Player, FSavedMove_Character::PostUpdate_Record);
			Data.SavedMoves.Push(MoveTemp(Move));
		}
	};

	FRunningPlayer& RunningPlayer()
	{
		static FRunningPlayer Instance;
		return Instance;
	}

	void CountAllocations(benchmark::State& State, int64 Allocations)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
}

using namespace PlayerMoveHookBenchmarksImpl;

static void BM_PlayerRecordedMovementStep(benchmark::State& State)
{
	FRunningPlayer& P = RunningPlayer();
	P.Reset();
	P.ClientData().SavedMoves.Reset();
	for (int32 Warm = 0; Warm < 300; ++Warm)
	{
		P.RecordedStep(ReplayedMoves);
	}
	P.Reset();
	int64 Allocations = 0;
	int32 Steps = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		P.RecordedStep(ReplayedMoves);
		Allocations += AllocationCounter::Stop();
		// 8 s of running covers 7200 units of the floor; then back to the start.
		if (++Steps == 480)
		{
			State.PauseTiming();
			P.Reset();
			Steps = 0;
			State.ResumeTiming();
		}
	}
	CountAllocations(State, Allocations);
}
BENCHMARK(BM_PlayerRecordedMovementStep);

static void BM_PlayerReplayOf32Moves(benchmark::State& State)
{
	FRunningPlayer& P = RunningPlayer();
	P.Reset();
	P.ClientData().SavedMoves.Reset();
	for (int32 Index = 0; Index < ReplayedMoves; ++Index)
	{
		P.RecordedStep(ReplayedMoves);
	}
	for (int32 Warm = 0; Warm < 5; ++Warm)
	{
		P.Reset();
		P.ClientData().bUpdatePosition = true;
		P.Movement->ClientUpdatePositionAfterServerUpdate();
	}
	int64 Allocations = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		P.Reset();
		P.ClientData().bUpdatePosition = true;
		AllocationCounter::Start();
		State.ResumeTiming();
		P.Movement->ClientUpdatePositionAfterServerUpdate();
		State.PauseTiming();
		Allocations += AllocationCounter::Stop();
		State.ResumeTiming();
	}
	CountAllocations(State, Allocations);
}
BENCHMARK(BM_PlayerReplayOf32Moves);

static void BM_Player32PlainSteps(benchmark::State& State)
{
	FRunningPlayer& P = RunningPlayer();
	const FVector Accel = P.Accel();
	for (auto _ : State)
	{
		State.PauseTiming();
		P.Reset();
		State.ResumeTiming();
		for (int32 Index = 0; Index < ReplayedMoves; ++Index)
		{
			P.Movement->MoveAutonomous(1.f, StepTime, 0, Accel);
		}
	}
}
BENCHMARK(BM_Player32PlainSteps);
