// The ability system on one core:
//  - HasMatchingGameplayTag on a component owning 32 tags, for an owned tag, a parent and a tag
//    it does not own, with the heap allocations it makes (counter "allocs", which should be 0);
//  - a timed effect with two modifiers and a granted tag applied and removed again.
#include "CoreMinimal.h"
#include "AbilityBenchmarkTypes.h"
#include "AllocationCounter.h"
#include "AbilitySystemComponent.h"
#include "Engine/World.h"
#include "GameplayEffect.h"
#include "GameplayTagsManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

ABenchmarkAbilityActor::ABenchmarkAbilityActor()
{
	// As a default subobject the component exists as soon as the actor is spawned, so
	// FAbilityWorld can read it straight from SpawnActor's result.
	AbilitySystem = CreateDefaultSubobject<UAbilitySystemComponent>(TEXT("AbilitySystem"));
}

namespace
{
	constexpr int32 OwnedTagCount = 32;

	// The name must already be in the tag manager, so call this only after the table entries are
	// added.
	FGameplayTag BenchTag(const FString& Name)
	{
		return FGameplayTag::RequestGameplayTag(FName(*Name));
	}

	// A component owning "Bench.Owned.T00" ... "Bench.Owned.T31" (and so their parents).
	struct FAbilityWorld
	{
		UWorld* World = nullptr;
		UAbilitySystemComponent* Component = nullptr;
		UGameplayEffect* TimedEffect = nullptr;

		// The order matters: classes are registered first, then the tags, then the world and its
		// actor, and only then the code that requests tags by name.
		FAbilityWorld()
		{
			ProcessNewlyLoadedUObjects();
			TArray<FString> Lines;
			for (int32 Index = 0; Index < OwnedTagCount; ++Index)
			{
				Lines.Add(FString::Printf(TEXT("(Tag=\"Bench.Owned.T%02d\")"), Index));
			}
			// Registered but never given to the component, so the miss query uses a valid tag and
			// measures a real lookup.
			Lines.Add(TEXT("(Tag=\"Bench.Missing\")"));
			Lines.Add(TEXT("(Tag=\"Bench.Slowed\")"));
			UGameplayTagsManager::Get().AddTagTableEntries(Lines, TEXT("ability benchmark"));
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AbilityBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Component = World->SpawnActor<ABenchmarkAbilityActor>()->AbilitySystem;
			// The effect's modifiers need this set on the component, or they have no attributes to
			// change.
			Component->AddAttributeSetSubobject(NewObject<UBenchmarkAttributeSet>(Component->GetOwner(), TEXT("Attributes")));
			for (int32 Index = 0; Index < OwnedTagCount; ++Index)
			{
				Component->AddLooseGameplayTag(BenchTag(FString::Printf(TEXT("Bench.Owned.T%02d"), Index)));
			}
			TimedEffect = MakeTimedEffect();
		}

		static UGameplayEffect* MakeTimedEffect()
		{
			UGameplayEffect* Effect = NewObject<UGameplayEffect>(GetTransientPackage());
			// The effect is held by a raw pointer in a plain struct, which the garbage collector
			// doesn't see; rooting keeps it alive.
			Effect->AddToRoot();
			Effect->DurationPolicy = EGameplayEffectDurationType::HasDuration;
			// Five seconds of world time. The benchmarks don't tick the world, so the effect comes
			// off by the explicit removal, not by expiry.
			Effect->DurationMagnitude = FScalableFloat(5.f);
			FGameplayModifierInfo Slow;
			Slow.Attribute = UBenchmarkAttributeSet::GetSpeedAttribute();
			Slow.ModifierOp = EGameplayModOp::Multiplicitive;
			// While applied, Speed goes from 600 to 600 * 0.5 = 300, and the additive modifier
			// below takes Gravity from 1 to 0.75.
			Slow.ModifierMagnitude = FScalableFloat(0.5f);
			FGameplayModifierInfo Lighten;
			Lighten.Attribute = UBenchmarkAttributeSet::GetGravityAttribute();
			Lighten.ModifierOp = EGameplayModOp::Additive;
			Lighten.ModifierMagnitude = FScalableFloat(-0.25f);
			Effect->Modifiers = {Slow, Lighten};
			Effect->GrantedTags.AddTag(BenchTag(TEXT("Bench.Slowed")));
			return Effect;
		}
	};

	FAbilityWorld& AbilityWorld()
	{
		// Built on the first call and shared by both benchmarks, so each must leave the component
		// as it found it.
		static FAbilityWorld Instance;
		return Instance;
	}
}

static void BM_HasMatchingGameplayTag(benchmark::State& State)
{
	FAbilityWorld& W = AbilityWorld();
	// Resolved before the loop, so the name lookups are not timed.
	const FGameplayTag Queries[] = {BenchTag(TEXT("Bench.Owned.T17")), BenchTag(TEXT("Bench.Owned")), BenchTag(TEXT("Bench.Missing"))};
	const FGameplayTag& Query = Queries[State.range(0)];
	int64 Allocations = 0;
	int64 Calls = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		const bool bHas = W.Component->HasMatchingGameplayTag(Query);
		Allocations += AllocationCounter::Stop();
		benchmark::DoNotOptimize(bHas);
		++Calls;
	}
	// Average per call: 5 allocations in 1000 calls give 0.005. The Max avoids dividing by zero
	// when the loop did not run.
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations) / static_cast<double>(FMath::Max<int64>(Calls, 1)));
}
// 0: an owned tag, 1: a parent of owned tags, 2: a tag not owned.
BENCHMARK(BM_HasMatchingGameplayTag)->Arg(0)->Arg(1)->Arg(2);

static void BM_TimedEffectOnAndOff(benchmark::State& State)
{
	FAbilityWorld& W = AbilityWorld();
	const FGameplayTag Slowed = BenchTag(TEXT("Bench.Slowed"));
	for (auto _ : State)
	{
		const FActiveGameplayEffectHandle Handle = W.Component->ApplyGameplayEffectToSelf(W.TimedEffect, 1.f, W.Component->MakeEffectContext());
		benchmark::DoNotOptimize(W.Component->HasMatchingGameplayTag(Slowed));
		W.Component->RemoveActiveGameplayEffect(Handle);
	}
	// An effect left behind would pile up with each iteration and distort the timings, so the run
	// is reported as an error.
	if (W.Component->GetNumActiveGameplayEffects() != 0 || W.Component->HasMatchingGameplayTag(Slowed))
	{
		State.SkipWithError("the effect did not come off");
	}
}
BENCHMARK(BM_TimedEffectOnAndOff);
