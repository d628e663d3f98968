// The meta-modifier spine's hot paths on one player: a multiplier query over 10, 30 and 60
// connected modifiers (counter "allocs": heap allocations a query), a spawn by a definition of
// 20 arguments (the modifier removed again each iteration), and the restore of 30 saved records.
// The budgets: at most 0.2 us a query at 30 with no allocation, 30 us a spawn, 2 ms the
// restore. Also one kill reaching 20 modifiers with two kill events each, target tags built
// (budget 20 us, no allocation); chain damage striking 3 of 50 enemies (15 us, no allocation);
// the owner conditions of a modifier watching money, parasites, health, low health, sanity and
// adrenaline while 30 are held (5 us, no allocation); one frame of 20 ticking modifiers that
// regenerate, drain and dilate time (10 us, no allocation); the connect and disconnect pair of a
// modifier binding ten handlers beside 20 others (20 us); one kill heard by 20 modifiers with
// simultaneous-kill windows (10 us; argument 1 also counts every kill, whose announcements the
// owner's listeners each answer).
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerStateSaveData.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 MaxModifiers = 60;
	constexpr int32 SavedRecords = 30;

	// Twenty arguments of the kinds content uses: numbers, ranges, names, an enum and a struct.
	FString TwentyArguments()
	{
		return TEXT("\"Type\": \"Artefact\", \"DamageMultiplier\": { \"_min\": 1.0, \"_max\": 1.5 }, \"HealMultiplier\": 1.1, \"MaxHealthDelta\": 5, ")
			   TEXT("\"MovementSpeedMultiplier\": 1.05, \"SprintSpeedMultiplier\": 1.05, \"CurseProbability\": 0.9, \"ItemDropRateModifier\": 0.1, ")
			   TEXT("\"EnemyKillCoinDropMultiplier\": 1.2, \"CollectibleSuckRadiusMultiplier\": 1.3, \"ShopPriceModifierPercent\": -10, ")
			   TEXT("\"IncreasePocketCount\": 1, \"KillsUntilRemoved\": 0, \"bNoLockon\": false, \"WeaponCooldownTag\": \"Fast\", ")
			   TEXT("\"ExplosionEffectName\": \"Generic.DamageArea.CircleFF\", \"SanityValueMultiplierNeg\": 0.9, \"ArtefactSlotCount\": 1, ")
			   TEXT("\"ValueMultiplier\": { \"Type\": \"Key\", \"KeyType\": \"DoorKey\", \"Amount\": 0.1 }, \"ComboModSwitchType\": \"None\"");
	}

	struct FProgressionScene
	{
		APlayerCharacter* Player = nullptr;
		UMetaModifierOwnerComponent* Owner = nullptr;
		UMetaModifierConnectionComponent* Connection = nullptr;
		TSharedPtr<FJsonObject> Definitions;

		FProgressionScene()
		{
			ProcessNewlyLoadedUObjects();
			FString Text = TEXT("{ \"MetaMods\": { \"Twenty\": { ") + TwentyArguments() + TEXT(" }");
			for (int32 Index = 0; Index < MaxModifiers; ++Index)
			{
				Text += FString::Printf(TEXT(", \"Mod%d\": { \"DamageMultiplier\": 1.01, \"KillsUntilRemoved\": 3 }"), Index);
			}
			Text += TEXT(" } }");
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Definitions);
			LoadDefinitions();
			UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MetaModifierBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Player = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
			Owner = Player->GetMetaModifierOwner();
			Connection = Player->GetMetaModifierConnection();
		}

		// Other benchmarks of this binary load definitions of their own.
		void LoadDefinitions() { LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr); }

		// Holds exactly Count of the plain modifiers.
		void HoldModifiers(int32 Count)
		{
			Owner->DestroyAllMetaModifiers();
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Owner->SpawnMetaModifier(*FString::Printf(TEXT("Mod%d"), Index));
			}
		}
	};

	FProgressionScene& Scene()
	{
		static FProgressionScene Instance;
		Instance.LoadDefinitions();
		return Instance;
	}

	void BM_AccumulateModifierMultiplier(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(static_cast<int32>(State.range(0)));
		const auto Damage = [](const UMetaModifierComponent* M) { return M->DamageMultiplier; };
		AllocationCounter::Start();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(S.Connection->AccumulateModifierMultiplier(Damage));
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["connected"] = S.Connection->ConnectedMetaModifiers.Num();
	}
	BENCHMARK(BM_AccumulateModifierMultiplier)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kNanosecond);

	void BM_SpawnMetaModifier(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(0);
		for (auto _ : State)
		{
			S.Owner->SpawnMetaModifier(TEXT("Twenty"));
			State.PauseTiming();
			S.Owner->DestroyAllMetaModifiers();
			State.ResumeTiming();
		}
	}
	BENCHMARK(BM_SpawnMetaModifier)->Unit(benchmark::kMicrosecond);

	void BM_RestoreSavedMetaModifiers(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(SavedRecords);
		FPlayerStateSaveData Saved;
		S.Player->SavePlayerStateSaveData(Saved);
		for (auto _ : State)
		{
			S.Player->LoadPlayerStateSaveData(Saved);
		}
		State.counters["records"] = Saved.MetaModifiers.Num();
	}
	BENCHMARK(BM_RestoreSavedMetaModifiers)->Unit(benchmark::kMillisecond);

	void BM_CombinationEventKill(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(20);
		TArray<UMetaModifierComponent*> Modifiers;
		for (UMetaModifierBaseComponent* Held : S.Owner->GetMetaModifiers())
		{
			if (UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Held))
			{
				for (FMetaModifierCombinationEvent* Event : {&Modifier->EventA, &Modifier->EventB})
				{
					Event->Type = EMetaModifierEventType::EnemyKill;
					Event->RequiredTags = {TEXT("Enemy")};
					Event->ExcludedTags = {TEXT("Boss")};
				}
				Modifiers.Add(Modifier);
			}
		}
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AEnemyBase* Enemy = S.Player->GetWorld()->SpawnActor<AEnemyBase>(AEnemyBase::StaticClass(), FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
		FCorvainDamageEvent Kill;
		Kill.Descriptor.DamageTypeClass = UCorvainDamageTypeSlash::StaticClass();
		TSet<FName> Tags;
		Tags.Reserve(8);
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Tags.Reset();
			UMetaModifierComponent::BuildTargetTags(Enemy, Kill, Tags);
			for (UMetaModifierComponent* Modifier : Modifiers)
			{
				const FMetaModifierActivationScope Scope(Modifier);
				Modifier->RunCombinationEvent(Modifier->EventA, true, Tags, Enemy, nullptr);
				Modifier->RunCombinationEvent(Modifier->EventB, true, Tags, Enemy, nullptr);
			}
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["modifiers"] = Modifiers.Num();
		Enemy->Destroy();
	}
	BENCHMARK(BM_CombinationEventKill)->Unit(benchmark::kMicrosecond);

	void BM_ChainDamage(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(1);
		UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(S.Owner->GetMetaModifiers()[0]);
		UWorld* World = S.Player->GetWorld();
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		if (AEnemyManager::TryGet(World) == nullptr)
		{
			World->SpawnActor<AEnemyManager>(AEnemyManager::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
		}
		// Fifty in a ring and a half within the radius; their health outlasts every hit.
		TArray<AEnemyBase*> Enemies;
		for (int32 Index = 0; Index < 50; ++Index)
		{
			const FVector At = FVector(100.f + 15.f * Index, 0.f, 0.f).RotateAngleAxis(Index * 37.f, FVector::UpVector);
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(AEnemyBase::StaticClass(), At, FRotator::ZeroRotator, Params);
			UHealthComponent* Health = Enemy->GetHealthComponent();
			Health->MaximumMaxHealth = 1e9f;
			Health->ResetMaxHealth(1e9f);
			Enemies.Add(Enemy);
		}
		FMetaModifierChainDamage Chain;
		Chain.Damage = 1.f;
		Chain.Radius = 800.f;
		Chain.Count = 3;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Modifier->ApplyChainDamage(Chain, nullptr);
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		for (AEnemyBase* Enemy : Enemies)
		{
			Enemy->Destroy();
		}
	}
	BENCHMARK(BM_ChainDamage)->Unit(benchmark::kMicrosecond);

	void BM_CheckOwnerConditions(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(30);
		UMetaModifierComponent* Watcher = Cast<UMetaModifierComponent>(S.Owner->GetMetaModifiers()[0]);
		Watcher->RequiresParasites = 0;
		Watcher->MinAcceptableMoney = 10;
		Watcher->MinAcceptableCurseCount = 1;
		Watcher->MinAcceptableHealthPercentage = 0.1f;
		Watcher->LowHealthStateRequired = 0;
		Watcher->MinAcceptableSanityPercent = 0.f;
		Watcher->AdrenalineRequiredLevel = 0;
		Watcher->EventA.Type = EMetaModifierEventType::EnterFullHealth;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Watcher->CheckOwnerConditions(S.Player, false));
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["held"] = S.Owner->GetMetaModifiers().Num();
	}
	BENCHMARK(BM_CheckOwnerConditions)->Unit(benchmark::kMicrosecond);

	void BM_MetaModifierTick(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(20);
		TArray<UMetaModifierComponent*> Ticking;
		int32 Index = 0;
		for (UMetaModifierBaseComponent* Held : S.Owner->GetMetaModifiers())
		{
			UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Held);
			// Regeneration and drain that never reach their ends, a dilation that never changes.
			switch (Index++ % 3)
			{
			case 0:
				Modifier->HealthRegenPerSecond = 0.001f;
				Modifier->HealthRegenBeginThreshold = 0.f;
				Modifier->HealthRegenEndThreshold = 2.f;
				break;
			case 1:
				Modifier->HealthDrainPerSecond = 0.001f;
				Modifier->HealthDrainBeginThreshold = 2.f;
				break;
			default:
				Modifier->WorldTimeDilationWhenMoving = 0.5f;
				break;
			}
			Ticking.Add(Modifier);
		}
		UHealthComponent* Health = S.Player->GetHealthComponent();
		Health->MaximumMaxHealth = 1e9f;
		Health->ResetMaxHealth(1e9f);
		Health->Drain(5e8f, nullptr);
		AllocationCounter::Start();
		for (auto _ : State)
		{
			for (UMetaModifierComponent* Modifier : Ticking)
			{
				Modifier->TickModifier(1.f / 60.f);
			}
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["ticking"] = Ticking.Num();
	}
	BENCHMARK(BM_MetaModifierTick)->Unit(benchmark::kMicrosecond);

	void BM_ConnectDisconnect(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(21);
		UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(S.Owner->GetMetaModifiers()[0]);
		// Ten handlers: the hit, jump and landing, kill, stagger, spared and used door keys,
		// purchase, health paid and enemy hit.
		Modifier->KillsUntilRemoved = 0;
		Modifier->LoseMoneyPercentOnDamage = 0.1f;
		Modifier->LandingBounceFactor = 2.f;
		Modifier->EventA.Type = EMetaModifierEventType::EnemyKill;
		Modifier->EventB.Type = EMetaModifierEventType::Stagger;
		Modifier->KeysUsedUntilRemoved = 1000;
		Modifier->ShopPriceModifierPercent = -10;
		Modifier->HealthSacrificedUntilRemoved = 1000.f;
		Modifier->DamageToHealthConversionMultiplier = 0.1f;
		for (auto _ : State)
		{
			Modifier->DetachFromOwner();
			Modifier->Attach();
		}
		State.counters["connected"] = S.Connection->ConnectedMetaModifiers.Num();
	}
	BENCHMARK(BM_ConnectDisconnect)->Unit(benchmark::kMicrosecond);

	void BM_KillHandlers(benchmark::State& State)
	{
		FProgressionScene& S = Scene();
		S.HoldModifiers(20);
		for (UMetaModifierBaseComponent* Held : S.Owner->GetMetaModifiers())
		{
			UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Held);
			// Windows that stay open kill after kill. With argument 0 a window never reaches its
			// count; with 1 every kill of it counts (a counter that never runs out), and each count
			// is announced to the owner's listeners.
			Modifier->KillsUntilRemoved = 0;
			Modifier->SimultaneousKillsUntilRemoved = TNumericLimits<int32>::Max();
			Modifier->SimultaneousKillsRequiredCount = State.range(0) == 0 ? TNumericLimits<int32>::Max() : 0;
			Modifier->Attach();
		}
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AEnemyBase* Enemy = S.Player->GetWorld()->SpawnActor<AEnemyBase>(AEnemyBase::StaticClass(), FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
		FCorvainDamageEvent Kill;
		Kill.Descriptor.DamageTypeClass = UCorvainDamageTypeSlash::StaticClass();
		for (auto _ : State)
		{
			S.Player->OnActorKilled.Broadcast(Enemy, Kill, false);
		}
		State.counters["modifiers"] = S.Connection->ConnectedMetaModifiers.Num();
		Enemy->Destroy();
	}
	BENCHMARK(BM_KillHandlers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}
