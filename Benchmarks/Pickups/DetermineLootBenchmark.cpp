// The loot manager and the item definitions on one core:
//  - one decision from a drop group of 500 candidates for the current biome, two players in the
//    world carrying 20 meta-modifiers each (their health, unlocks and loot weightings read), the
//    used-entry bookkeeping on; "allocs" per decision;
//  - reading a loot table of 1,000 entries from its text, as the game does once at start-up;
//  - reading 2,000 item definitions from their text, as the game does once at start-up.
// The budgets: at most 50 us a decision, and the table with the definitions at most 30 ms.
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Loot/LootManager.h"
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
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(FVector(X, 0.f, 500.f), FRotator::ZeroRotator);
			// Every fourth modifier weights a class of the decided group.
			for (int32 Index = 0; Index < 20; ++Index)
			{
				UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
				Modifier->CodeName = FName(*FString::Printf(TEXT("MM_Bench%d"), Index));
				Modifier->LootSpawnWeightGroup = Index % 4 == 0 ? ECollectibleDropGroup::Enemy : ECollectibleDropGroup::Boss;
				Modifier->LootSpawnWeightActorClass = Index % 8 == 0 ? ACollectibleBase::StaticClass() : APlayerCharacter::StaticClass();
				Modifier->LootSpawnWeightAdditive = 0.5f;
				Modifier->RegisterComponent();
			}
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

	// MetaMods, Curses and Parasites of 2,000 definitions in all, each with the keys, tags and
	// display fields the game reads, every curse linked to by ten artefacts.
	FString MakeDefinitions(int32 DefinitionCount)
	{
		TArray<FString> Sections[3];
		for (int32 Index = 0; Index < DefinitionCount; ++Index)
		{
			const int32 Section = Index % 10 == 0 ? 1 : (Index % 10 == 1 ? 2 : 0);
			const TCHAR* Type = Section == 1 ? TEXT("Curse") : (Section == 2 ? TEXT("Parasite") : TEXT("Artefact"));
			Sections[Section].Add(FString::Printf(TEXT("\"MM_%d\": {\"Type\": \"%s\", \"SpawnWeight\": %d.5, \"Part1\": \"P%d\", \"CurseId\": \"P%d\", ")
				TEXT("\"ModTags\": [\"T%d\", \"U%d\"], \"Name\": \"MetaMods:MM_%d_Name\", \"Icon1\": \"/Game/Icons/MM_%d\", \"Range\": {\"_min\": 1, \"_max\": %d}}"),
				Index, Type, 1 + Index % 5, Index, Index - Index % 10, Index % 13, Index % 7, Index, Index, 2 + Index % 9));
		}
		return FString::Printf(TEXT("{\"MetaMods\": {%s}, \"Curses\": {%s}, \"Parasites\": {%s}}"), *FString::Join(Sections[0], TEXT(",")),
			*FString::Join(Sections[1], TEXT(",")), *FString::Join(Sections[2], TEXT(",")));
	}

	void BM_LoadItemDefinitions(benchmark::State& State)
	{
		ProcessNewlyLoadedUObjects();
		const FString Text = MakeDefinitions(2000);
		for (auto _ : State)
		{
			const TSharedPtr<FJsonObject> Artefacts = Parse(Text);
			LoadItemDefinitionsFromObjects(Artefacts.Get(), nullptr);
			benchmark::DoNotOptimize(GetNumItemDefinitions());
		}
		State.counters["definitions"] = GetNumItemDefinitions();
		State.counters["bytes"] = Text.Len();
	}
}

BENCHMARK(BM_DetermineLoot);
BENCHMARK(BM_LoadItemDefinitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLootTable)->Unit(benchmark::kMillisecond);
