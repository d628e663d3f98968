// The player character's per-frame costs:
//  - a tweakable read by name, as the per-frame steps of the player make it: with the name built
//    once (the steps' static names) and with the name built from its text each time. Counter
//    "allocs" is heap allocations per read and must stay 0; the read should stay under 100 ns;
//  - one frame of the stand-in world with one possessed player character in the air (its
//    controller, movement and the character's whole tick order), per frame;
//  - the rotation step and the status snapshot of two characters (BM_PlayerRotationAndStatus).
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
#include "V3LookAtComponent.h"
#include "ZRNTweakableRegistry.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
	float ReadFloatTweakable(FName Name)
	{
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Name);
		return Tweakable != nullptr && Tweakable->Type == EZRNTweakableType::Float ? *static_cast<const float*>(Tweakable->Value) : 0.f;
	}

	void CountAllocationsPerIteration(benchmark::State& State, int64 Allocations)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
}

static void BM_TweakableReadByBuiltName(benchmark::State& State)
{
	const FName Name(TEXT("corvain__player__movement__input_time_to_lower"));
	AllocationCounter::Start();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(ReadFloatTweakable(Name));
	}
	CountAllocationsPerIteration(State, AllocationCounter::Stop());
}
BENCHMARK(BM_TweakableReadByBuiltName);

static void BM_TweakableReadByText(benchmark::State& State)
{
	AllocationCounter::Start();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(ReadFloatTweakable(FName(TEXT("corvain__player__movement__input_time_to_lower"))));
	}
	CountAllocationsPerIteration(State, AllocationCounter::Stop());
}
BENCHMARK(BM_TweakableReadByText);

static void BM_PossessedPlayerCharacterFrame(benchmark::State& State)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PlayerBenchmark"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
	Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
	APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator);
	Controller->Possess(Character);
	Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		World->Tick(LEVELTICK_All, 1.f / 60.f);
	}
	for (auto _ : State)
	{
		World->Tick(LEVELTICK_All, 1.f / 60.f);
	}
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_PossessedPlayerCharacterFrame);

namespace
{
	// Two possessed player characters over a floor the size of the arena's: one running on it
	// with a stick that keeps turning, one falling above it (its gaze traced down along the fall).
	struct FRotationAndStatusScene
	{
		FRotationAndStatusScene()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/"));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("RotationAndStatusBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			AActor* Floor = World->SpawnActor<AActor>(FVector(0.f, 0.f, -10.f), FRotator::ZeroRotator);
			UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
			Box->SetBoxExtent(FVector(1500.f, 1500.f, 10.f));
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Floor->SetRootComponent(Box);
			Box->RegisterComponent();
			Box->SetWorldLocation(FVector(0.f, 0.f, -10.f));
			Runner = SpawnPlayer(FVector(0.f, 0.f, 100.f));
			Faller = SpawnPlayer(FVector(500.f, 0.f, 800.f));
			for (int32 Frame = 0; Frame < 5; ++Frame)
			{
				World->Tick(LEVELTICK_All, Delta);
			}
		}

		~FRotationAndStatusScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		APlayerCharacter* SpawnPlayer(const FVector& Location)
		{
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>(Location, FRotator::ZeroRotator);
			Controller->Possess(Character);
			Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			UV3LookAtComponent* LookAt = NewObject<UV3LookAtComponent>(Character);
			LookAt->SetupAttachment(Character->GetRootComponent());
			LookAt->RegisterComponent();
			Character->LookAtComponent = LookAt;
			return Character;
		}

		// What the movement would have set this frame, then the two steps for each character.
		void Frame(int32 Index)
		{
			const float Angle = 0.05f * static_cast<float>(Index % 1000);
			const FVector Stick(FMath::Cos(Angle), FMath::Sin(Angle), 0.f);
			Runner->bIsGrounded = true;
			Runner->GroundMovementType = EGroundMovementType::Running;
			Runner->MovementInputWorldSpace = Stick;
			Runner->MovementTargetRotation = Stick.Rotation();
			Runner->GetCharacterMovement()->Velocity = Stick * 400.f;
			Runner->GetRootComponent()->ComponentVelocity = Stick * 400.f;
			Faller->bIsGrounded = false;
			Faller->CharacterMovementVelocity = FVector(200.f, 0.f, -600.f);
			for (APlayerCharacter* Character : {Runner, Faller})
			{
				Character->UpdateCharacterRotation(Delta);
				Character->UpdatePlayerStatus(Delta);
			}
		}

		static constexpr float Delta = 1.f / 60.f;
		UWorld* World = nullptr;
		APlayerCharacter* Runner = nullptr;
		APlayerCharacter* Faller = nullptr;
	};
}

// The body's turn and the status snapshot (with the gaze) of two player characters a frame.
// Per character at most 4 us and no allocation after warm-up. The steps read their tweakables
// from the registered objects, never by name: no lookup by name a frame. Counters: "allocs" per
// frame, "turn" the runner's mean turn a frame in degrees (0 would mean the turn never ran).
static void BM_PlayerRotationAndStatus(benchmark::State& State)
{
	FRotationAndStatusScene Scene;
	int32 Index = 0;
	for (; Index < 60; ++Index)
	{
		Scene.Frame(Index);
	}
	double Turned = 0.0;
	AllocationCounter::Start();
	for (auto _ : State)
	{
		const float Before = Scene.Runner->GetActorRotation().Yaw;
		Scene.Frame(Index++);
		Turned += FMath::Abs(FRotator::NormalizeAxis(Scene.Runner->GetActorRotation().Yaw - Before));
	}
	CountAllocationsPerIteration(State, AllocationCounter::Stop());
	State.counters["turn"] = benchmark::Counter(Turned, benchmark::Counter::kAvgIterations);
	State.SetItemsProcessed(State.iterations() * 2);
}
BENCHMARK(BM_PlayerRotationAndStatus);
