// Counted effect pushes on one core: one push and its pop of a shared effect class while 0 or
// 1,000 other requesters hold the same class, once-applied (the sharing case: the effect is
// applied once) and default-stacked (each push applies its own effect).
#include "CoreMinimal.h"
#include "AbilitiesBenchmarkTypes.h"
#include "Engine/World.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

ABenchmarkCorvainAbilityActor::ABenchmarkCorvainAbilityActor()
{
	AbilitySystem = CreateDefaultSubobject<UCorvainAbilitySystemComponent>(TEXT("AbilitySystem"));
}

UAbilitySystemComponent* ABenchmarkCorvainAbilityActor::GetAbilitySystemComponent() const
{
	return AbilitySystem;
}

namespace
{
	void PushAndPop(benchmark::State& State, EGameplayEffectStackType StackType)
	{
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EffectStackBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		ABenchmarkCorvainAbilityActor* Actor = World->SpawnActor<ABenchmarkCorvainAbilityActor>();
		const TSubclassOf<UGameplayEffect> Shared = UBenchmarkSharedEffect::StaticClass();
		const int32 Holders = int32(State.range(0));
		for (int32 Holder = 0; Holder < Holders; ++Holder)
		{
			UCorvainAbilityBlueprintLibrary::PushGameplayEffect(Actor, Shared, StackType);
		}
		for (auto _ : State)
		{
			FCorvainGameplayEffectHandle Handle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(Actor, Shared, StackType);
			UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
			benchmark::DoNotOptimize(Handle);
		}
		State.counters["count"] = double(Actor->AbilitySystem->GetGameplayEffectPushCount(Shared));
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}

	void BM_PushPopOnceApplied(benchmark::State& State)
	{
		PushAndPop(State, EGameplayEffectStackType::StackButApplyOnce);
	}

	void BM_PushPopDefaultStack(benchmark::State& State)
	{
		PushAndPop(State, EGameplayEffectStackType::DefaultStack);
	}
}

BENCHMARK(BM_PushPopOnceApplied)->Arg(0)->Arg(1000);
BENCHMARK(BM_PushPopDefaultStack)->Arg(0)->Arg(1000);
