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

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every heap allocation is counted: operator new and the C allocation functions; glibc's own
// entry points do the work.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

extern "C" void* __libc_malloc(std::size_t Size);
extern "C" void* __libc_calloc(std::size_t Count, std::size_t Size);
extern "C" void* __libc_realloc(void* Memory, std::size_t Size);

namespace
{
	std::atomic<bool> GCountAllocations{false};
	std::atomic<int64> GAllocations{0};

	void CountAllocation()
	{
		if (GCountAllocations.load(std::memory_order_relaxed))
		{
			GAllocations.fetch_add(1, std::memory_order_relaxed);
		}
	}
}

extern "C" void* malloc(std::size_t Size)
{
	CountAllocation();
	return __libc_malloc(Size);
}

extern "C" void* calloc(std::size_t Count, std::size_t Size)
{
	CountAllocation();
	return __libc_calloc(Count, Size);
}

extern "C" void* realloc(void* Memory, std::size_t Size)
{
	CountAllocation();
	return __libc_realloc(Memory, Size);
}

void* operator new(std::size_t Size)
{
	if (void* Memory = std::malloc(Size == 0 ? 1 : Size))
	{
		return Memory;
	}
	throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}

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
	GAllocations = 0;
	GCountAllocations = true;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(ReadFloatTweakable(Name));
	}
	GCountAllocations = false;
	CountAllocationsPerIteration(State, GAllocations.load());
}
BENCHMARK(BM_TweakableReadByBuiltName);

static void BM_TweakableReadByText(benchmark::State& State)
{
	GAllocations = 0;
	GCountAllocations = true;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(ReadFloatTweakable(FName(TEXT("corvain__player__movement__input_time_to_lower"))));
	}
	GCountAllocations = false;
	CountAllocationsPerIteration(State, GAllocations.load());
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
