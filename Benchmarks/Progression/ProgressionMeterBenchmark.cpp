// The progression meters' hot paths on one player holding 30 connected modifiers: a kill
// counted by adrenaline with the gap and the hit allowance recomputed, a sanity change scaled
// and clamped, and proficiency points through the modifiers and the biome's factor (counter
// "allocs": heap allocations an iteration). The budgets: 5 us a kill, 3 us a sanity
// change, 3 us an award, none allocating.
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	// Held on the player throughout all three benchmarks, so each figure includes the cost of this
	// many connected modifiers.
	constexpr int32 ConnectedModifiers = 30;

	// One world and one player shared by the three benchmarks. Nothing rebuilds them in between,
	// so adrenaline, sanity and proficiency carry over from one run to the next.
	struct FMeterScene
	{
		APlayerCharacter* Player = nullptr;

		FMeterScene()
		{
			ProcessNewlyLoadedUObjects();
			UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ProgressionMeterBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Player = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
			for (int32 Index = 0; Index < ConnectedModifiers; ++Index)
			{
				// Built directly rather than spawned by name, so the scene needs no definitions
				// loaded. Each gets its own name, Meter0 to Meter29, and is registered before it
				// joins the connection.
				UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
				Modifier->CodeName = *FString::Printf(TEXT("Meter%d"), Index);
				Modifier->SanityValueMultiplierNeg = 1.01f;
				Modifier->ProficiencyMultiplicativePos = 1.01f;
				Modifier->RegisterComponent();
				Player->GetMetaModifierConnection()->AddMetaModifier(Modifier);
			}
			UProficiencySettings* Settings = NewObject<UProficiencySettings>();
			// Rooted, so a garbage collection during a later benchmark cannot free it while the
			// player still uses it.
			Settings->AddToRoot();
			// A single level priced at a billion, far beyond what awards starting from one point
			// add up to, so the award is timed without a level-up.
			Settings->LevelUpCost = {1000000000};
			Player->ProficiencyComponent->Settings = Settings;
		}
	};

	FMeterScene& MeterScene()
	{
		// Built on the first call only; callers fetch it before they start counting, which keeps
		// its allocations out of "allocs".
		static FMeterScene Instance;
		return Instance;
	}

	// Call it once, after the loop: it also ends the count begun by Start. The total is divided by
	// the iterations, so 500 allocations over 1000 passes show as 0.5.
	void CountAllocations(benchmark::State& State)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
	}

	void BM_AdrenalineKill(benchmark::State& State)
	{
		FMeterScene& S = MeterScene();
		UAdrenalineComponent* Adrenaline = S.Player->AdrenalineComponent;
		const FCorvainDamageEvent Event;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			S.Player->OnEnemyKilled.Broadcast(nullptr, Event, false);
			benchmark::DoNotOptimize(Adrenaline->GetHitAllowance());
			// At the top level further kills would have nothing left to raise, so the level drops
			// back to 0. The reset is not timed, but the allocation count keeps running through
			// it.
			if (Adrenaline->IsMaxAdrenalineLevel())
			{
				State.PauseTiming();
				Adrenaline->SetAdrenalineLevel(0);
				State.ResumeTiming();
			}
		}
		CountAllocations(State);
	}
	BENCHMARK(BM_AdrenalineKill)->Unit(benchmark::kMicrosecond);

	void BM_SanityModify(benchmark::State& State)
	{
		UPlayerSanityComponent* Sanity = MeterScene().Player->PlayerSanity;
		float Delta = -1.f;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Sanity->ModifySanity(Delta);
			// The requests run -1, +1, -1, so losses and gains are both timed.
			Delta = -Delta;
		}
		CountAllocations(State);
	}
	BENCHMARK(BM_SanityModify)->Unit(benchmark::kMicrosecond);

	void BM_ProficiencyAddPoints(benchmark::State& State)
	{
		UProficiencyComponent* Proficiency = MeterScene().Player->ProficiencyComponent;
		// Made once outside the loop, so the name lookup is neither timed nor counted.
		const FName Source(TEXT("EnemyKill"));
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Proficiency->AddPoints(1.f, true, Source);
		}
		CountAllocations(State);
	}
	BENCHMARK(BM_ProficiencyAddPoints)->Unit(benchmark::kMicrosecond);
}
