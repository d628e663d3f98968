// Character movement on one core, in a world with a floor and 100 static boxes:
//  - one walking step (floor search and one slide along a wall), and the heap allocations it
//    makes once warm (counter "allocs", which should be 0);
//  - a replay of 60 saved moves after a correction, beside 60 plain steps from the same start;
//  - one move received by the server (time stamp check, the move, the error check), beside one
//    plain step.
// Each runs on the engine's character and again on the player character with the player's
// movement (its hooks, its extended move record and saved moves), in a world of its own built
// the same way: the player's figures should stay within 1.1 times the engine's for a walking step
// and within 1.2 times for a host move; its 60 replayed moves within 1.1 times its 60 steps, with
// no allocation once warm.
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Components/PlayerCharacterExtMoveData.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "GameFramework/NetworkPredictionData_Server_Character.h"
#include "Math/RandomStream.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
	constexpr float StepTime = 1.f / 60.f;
	constexpr float StandZ = 88.f + 2.15f;

	// A floor, a wall along X = 400 and 100 boxes away from the walking lane.
	struct FMovementWorld
	{
		UWorld* World = nullptr;
		ACharacter* Character = nullptr;
		UCharacterMovementComponent* Movement = nullptr;
		FVector Start = FVector(300.f, 0.f, StandZ);

		explicit FMovementWorld(UClass* CharacterClass)
		{
			static const bool bConfigLoaded = [] {
				ProcessNewlyLoadedUObjects();
				FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
				FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
				UCollisionProfile::Get()->LoadProfileConfig();
				return true;
			}();
			(void)bConfigLoaded;
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MovementBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			SpawnBox(FVector(0.f, 0.f, -50.f), FVector(5000.f, 5000.f, 50.f));
			SpawnBox(FVector(450.f, 0.f, 100.f), FVector(50.f, 3000.f, 100.f));
			FRandomStream Random(77);
			for (int32 Index = 0; Index < 100; ++Index)
			{
				const FVector Extent(Random.FRandRange(20.f, 60.f), Random.FRandRange(20.f, 60.f), Random.FRandRange(20.f, 100.f));
				SpawnBox(FVector(Random.FRandRange(-4000.f, -600.f), Random.FRandRange(-4000.f, 4000.f), Extent.Z), Extent);
			}
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Character = CastChecked<ACharacter>(World->SpawnActor(CharacterClass, &Start, nullptr, Params));
			Movement = Character->GetCharacterMovement();
			Movement->bRunPhysicsWithNoController = true;
			// The player's speed follows its ground movement type, which a pawn without a controller never commits.
			if (APlayerCharacter* Player = Cast<APlayerCharacter>(Character))
			{
				Player->GroundMovementType = EGroundMovementType::Running;
				Player->TargetGroundMovementType = EGroundMovementType::Running;
			}
			World->Tick(LEVELTICK_All, StepTime);
		}

		void SpawnBox(const FVector& Location, const FVector& Extent)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			AActor* Actor = World->SpawnActor<AActor>(Params);
			UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
			Box->InitBoxExtent(Extent);
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Box->Mobility = EComponentMobility::Static;
			Actor->SetRootComponent(Box);
			Box->SetWorldLocation(Location);
			Box->RegisterComponent();
			Actor->FinishSpawning(FTransform(Location));
		}

		// Back at the start, walking into the wall at 45 degrees at full speed.
		void Reset()
		{
			Character->SetActorLocation(Start, false, nullptr, ETeleportType::TeleportPhysics);
			Movement->Velocity = FVector(424.f, 424.f, 0.f);
			Movement->SetMovementMode(MOVE_Walking);
		}

		void WalkingStep()
		{
			Character->AddMovementInput(FVector(1.f, 1.f, 0.f).GetSafeNormal());
			const FVector Input = Movement->ConsumeInputVector();
			Character->CheckJumpInput(StepTime);
			Movement->PerformMovement(StepTime);
			benchmark::DoNotOptimize(Input);
		}
	};

	FMovementWorld& MovementWorld()
	{
		static FMovementWorld Instance(ACharacter::StaticClass());
		return Instance;
	}

	FMovementWorld& PlayerMovementWorld()
	{
		static FMovementWorld Instance(APlayerCharacter::StaticClass());
		check(Cast<UPlayerMovementComponent>(Instance.Movement) != nullptr);
		return Instance;
	}

	// The engine's character (0) or the player character (1).
	FMovementWorld& WorldFor(const benchmark::State& State)
	{
		return State.range(0) == 0 ? MovementWorld() : PlayerMovementWorld();
	}

	void NameCharacter(benchmark::State& State)
	{
		State.SetLabel(State.range(0) == 0 ? "engine" : "player");
	}
}

static void BM_WalkingStep(benchmark::State& State)
{
	FMovementWorld& W = WorldFor(State);
	NameCharacter(State);
	W.Reset();
	int32 StepsSinceReset = 0;
	for (int32 Warm = 0; Warm < 200; ++Warm)
	{
		W.WalkingStep();
	}
	W.Reset();
	int64 Allocations = 0;
	int64 Steps = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		W.WalkingStep();
		Allocations += AllocationCounter::Stop();
		++Steps;
		// Sliding along the wall goes on for a while; then back to the start.
		if (++StepsSinceReset == 60)
		{
			State.PauseTiming();
			W.Reset();
			StepsSinceReset = 0;
			State.ResumeTiming();
		}
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations) / static_cast<double>(FMath::Max<int64>(Steps, 1)));
}
BENCHMARK(BM_WalkingStep)->Arg(0)->Arg(1);

namespace
{
	// 60 saved moves recorded from the start, as a client holds them awaiting acknowledgement.
	FNetworkPredictionData_Client_Character& RecordSixtyMoves(FMovementWorld& W)
	{
		W.Character->SetRole(ROLE_AutonomousProxy);
		FNetworkPredictionData_Client_Character& ClientData = *W.Movement->GetPredictionData_Client_Character();
		ClientData.SavedMoves.Reset();
		W.Reset();
		const FVector Accel = FVector(1.f, 1.f, 0.f).GetSafeNormal() * W.Movement->GetMaxAcceleration();
		for (int32 Index = 0; Index < 60; ++Index)
		{
			FSavedMovePtr Move = ClientData.CreateSavedMove();
			ClientData.CurrentTimeStamp += StepTime;
			Move->SetMoveFor(W.Character, StepTime, Accel, ClientData);
			W.Movement->MoveAutonomous(Move->TimeStamp, Move->DeltaTime, Move->GetCompressedFlags(), Move->Acceleration);
			Move->PostUpdate(W.Character, FSavedMove_Character::PostUpdate_Record);
			ClientData.SavedMoves.Push(Move);
		}
		return ClientData;
	}
}

static void BM_ReplaySixtyMoves(benchmark::State& State)
{
	FMovementWorld& W = WorldFor(State);
	NameCharacter(State);
	FNetworkPredictionData_Client_Character& ClientData = RecordSixtyMoves(W);
	for (int32 Warm = 0; Warm < 3; ++Warm)
	{
		W.Reset();
		ClientData.bUpdatePosition = true;
		W.Movement->ClientUpdatePositionAfterServerUpdate();
	}
	int64 Allocations = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		W.Reset();
		ClientData.bUpdatePosition = true;
		AllocationCounter::Start();
		State.ResumeTiming();
		W.Movement->ClientUpdatePositionAfterServerUpdate();
		State.PauseTiming();
		Allocations += AllocationCounter::Stop();
		State.ResumeTiming();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	W.Character->SetRole(ROLE_Authority);
}
BENCHMARK(BM_ReplaySixtyMoves)->Arg(0)->Arg(1);

static void BM_SixtyPlainSteps(benchmark::State& State)
{
	FMovementWorld& W = WorldFor(State);
	NameCharacter(State);
	const FVector Accel = FVector(1.f, 1.f, 0.f).GetSafeNormal() * W.Movement->GetMaxAcceleration();
	for (auto _ : State)
	{
		State.PauseTiming();
		W.Reset();
		State.ResumeTiming();
		for (int32 Index = 0; Index < 60; ++Index)
		{
			W.Movement->MoveAutonomous(1.f, StepTime, 0, Accel);
		}
	}
}
BENCHMARK(BM_SixtyPlainSteps)->Arg(0)->Arg(1);

// The host's side of one move as it arrives; with bResent the call before it, the previous move
// sent again in case it was lost, comes first and is refused as already run.
static void ServerReceivedMove(benchmark::State& State, bool bResent)
{
	FMovementWorld& W = WorldFor(State);
	NameCharacter(State);
	UPlayerMovementComponent* PlayerMovement = Cast<UPlayerMovementComponent>(W.Movement);
	FPlayerCharacterExtMoveData ExtMove;
	W.Character->SetRole(ROLE_Authority);
	FNetworkPredictionData_Server_Character& ServerData = *W.Movement->GetPredictionData_Server_Character();
	const FVector Accel = FVector(1.f, 1.f, 0.f).GetSafeNormal() * W.Movement->GetMaxAcceleration();
	int32 StepsSinceReset = 0;
	int64 ResentAllocations = 0;
	W.Reset();
	for (auto _ : State)
	{
		const float Stamp = ServerData.CurrentClientTimeStamp + StepTime;
		if (bResent)
		{
			AllocationCounter::Start();
			W.Movement->ServerMoveOld_Implementation(ServerData.CurrentClientTimeStamp, Accel, 0);
			ResentAllocations += AllocationCounter::Stop();
		}
		if (PlayerMovement != nullptr)
		{
			// One host frame per move, as the client sends them.
			++GFrameCounter;
			ExtMove.MoveInputInWorldSpace = Accel.GetSafeNormal();
			ExtMove.ClientSidePredictableLocation = W.Character->GetActorLocation();
			PlayerMovement->ExtServerMoveWithBase_Implementation(Stamp, Accel, W.Character->GetActorLocation(), 0, 0, 0, nullptr, NAME_None, W.Movement->PackNetworkMovementMode(), ExtMove);
		}
		else
		{
			W.Movement->ServerMove_Implementation(Stamp, Accel, W.Character->GetActorLocation(), 0, 0, 0, nullptr, NAME_None, W.Movement->PackNetworkMovementMode());
		}
		W.Movement->SendClientAdjustment();
		if (++StepsSinceReset == 60)
		{
			State.PauseTiming();
			W.Reset();
			StepsSinceReset = 0;
			if (ServerData.CurrentClientTimeStamp > 100.f)
			{
				ServerData.CurrentClientTimeStamp = 0.f;
			}
			State.ResumeTiming();
		}
	}
	if (bResent)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(ResentAllocations), benchmark::Counter::kAvgIterations);
	}
}

static void BM_ServerReceivedMove(benchmark::State& State)
{
	ServerReceivedMove(State, false);
}
BENCHMARK(BM_ServerReceivedMove)->Arg(0)->Arg(1);

static void BM_ServerReceivedMoveAfterItsPredecessorAgain(benchmark::State& State)
{
	ServerReceivedMove(State, true);
}
BENCHMARK(BM_ServerReceivedMoveAfterItsPredecessorAgain)->Arg(0)->Arg(1);
