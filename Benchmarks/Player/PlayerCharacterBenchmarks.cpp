// The player character's per-frame costs:
//  - a tweakable read by name, as the per-frame steps of the player make it: with the name built
//    once (the steps' static names) and with the name built from its text each time. Counter
//    "allocs" is heap allocations per read and must stay 0; the read should stay under 100 ns;
//  - one frame of the stand-in world with one possessed player character in the air (its
//    controller, movement and the character's whole tick order), per frame.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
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
