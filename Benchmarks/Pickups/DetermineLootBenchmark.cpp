// The loot manager on one core:
//  - one decision from a drop group of 500 candidates for the current biome, two players in the
//    world (their health and unlocks read), the used-entry bookkeeping on; "allocs" per decision;
//  - reading a loot table of 1,000 entries from its text, as the game does once at start-up.
// The budgets: at most 50 us a decision, and the table (with the item definitions,
// which are not read here yet) at most 30 ms.
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Engine/World.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Pickups/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	// Entries Item0..ItemN-1, each in the Enemy group of every biome with its own weight and
	// counts, every other one also in Swamp's record and in the loot box group.
	FString MakeTable(int32 EntryCount)
	{
		TArray<FString> Entries;
		for (int32 Index = 0; Index < EntryCount; ++Index)
		{
			const FString Default = FString::Printf(TEXT("\"Default\": {\"groups\": {\"Enemy\": {\"min_count\": 1, \"max_count\": %d, \"weight\": %d.5, \"tags\": [\"Poolable\", \"T%d\"]}%s}}"),
				1 + Index % 3, 1 + Index % 7, Index % 5, Index % 2 == 0 ? TEXT(", \"LootBox\": {\"min_count\": 1, \"weight\": 1, \"shop_price\": 20}") : TEXT(""));
			const FString Swamp = Index % 2 == 0 ? TEXT(", \"Swamp\": {\"groups\": {\"Enemy\": {\"min_count\": 2, \"weight\": 3}}}") : TEXT("");
			Entries.Add(FString::Printf(TEXT("\"Item%d\": {\"biomes\": {%s%s}}"), Index, *Default, *Swamp));
		}
		return FString::Printf(TEXT("{\"entries\": {%s}}"), *FString::Join(Entries, TEXT(",")));
	}

	TSharedPtr<FJsonObject> Parse(const FString& Text)
	{
		TSharedPtr<FJsonObject> Table;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Table);
		return Table;
	}

	void BM_DetermineLoot(benchmark::State& State)
	{
		ProcessNewlyLoadedUObjects();
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DetermineLootBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		for (const float X : {0.f, 500.f})
		{
			World->SpawnActor<APlayerCharacter>(FVector(X, 0.f, 500.f), FRotator::ZeroRotator);
		}
		ULootManager* Loot = NewObject<ULootManager>(GetTransientPackage());
		Loot->AddToRoot();
		Loot->InitializePostGameState(World);
		Loot->LoadLootTableFrom(Parse(MakeTable(500)));
		Loot->EnsureInitialized();
		// No registry here: every item stands for the pickup base class.
		for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Pair : Loot->GetEntries())
		{
			Pair.Value->ActorClass = ACollectibleBase::StaticClass();
		}
		FLootResult Result;
		for (int32 Warm = 0; Warm < 1000; ++Warm)
		{
			Loot->DetermineLoot(ECollectibleDropGroup::Enemy, ECollectibleSpawnPolicy::Shared, Result);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Loot->DetermineLoot(ECollectibleDropGroup::Enemy, ECollectibleSpawnPolicy::Shared, Result));
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		const FLootGroupCandidates* List = Loot->FindCandidates(ECollectibleDropGroup::Enemy);
		State.counters["candidates"] = List != nullptr ? List->Candidates.Num() : 0;
		Loot->RemoveFromRoot();
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}

	void BM_LoadLootTable(benchmark::State& State)
	{
		ProcessNewlyLoadedUObjects();
		const FString Text = MakeTable(1000);
		for (auto _ : State)
		{
			ULootManager* Loot = NewObject<ULootManager>(GetTransientPackage());
			Loot->LoadLootTableFrom(Parse(Text));
			benchmark::DoNotOptimize(Loot->GetEntries().Num());
			State.PauseTiming();
			Loot->MarkAsGarbage();
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
		State.counters["bytes"] = Text.Len();
	}
}

BENCHMARK(BM_DetermineLoot);
BENCHMARK(BM_LoadLootTable)->Unit(benchmark::kMillisecond);
