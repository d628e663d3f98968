// A daily challenge's modifier draw: 2 to 4 of 200 tagged candidates, at most 50 µs. And the game
// tags content asks for, with 500 persistent flags in the save game: at most 30 µs.
#include "BenchmarkProject.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Dom/JsonObject.h"
#include "Engine/World.h"
#include "Game/Arcade/ArcadeModifierPicker.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
// Two benchmarks share the setup style of building their data once before the timed loop and
// checking a result after it, so a run that did no real work ends as an error rather than a fast
// time. The draw benchmark writes modifier definitions as JSON text, loads them through the item
// definitions and fills a picker that the loop draws from again and again. The tag benchmark
// builds a game world with a save game full of flags and queries it into one set.
constexpr int32 NumCandidates = 200;
constexpr int32 NumTags = 20;
constexpr int32 NumFlags = 500;

// Builds the text of a JSON array of quoted tag names. Numbers wrap at NumTags, so callers may
// pass an index plus an offset: 199 + 11 = 210 gives "Tag10".
FString TagList(std::initializer_list<int32> Tags)
{
	TArray<FString> Names;
	for (const int32 Tag : Tags)
	{
		Names.Add(FString::Printf(TEXT("\"Tag%d\""), Tag % NumTags));
	}
	return TEXT("[") + FString::Join(Names, TEXT(",")) + TEXT("]");
}

// Half negative, half positive; each with two tags, one blocked tag, and every fifth demanding
// or preferring a companion.
FArcadeModifierPicker MakePicker()
{
	TArray<FString> Entries;
	for (int32 Index = 0; Index < NumCandidates; ++Index)
	{
		const bool bPositive = Index % 2 == 1;
		const FString Pair = Index % 5 == 0 ? TagList({Index + 7}) : FString(TEXT("[]"));
		const FString Prefer = Index % 5 == 1 ? TagList({Index + 3}) : FString(TEXT("[]"));
		// For example, M10 is negative with Tag10 and Tag11, blocks Tag1 (21 % 20) and must pair
		// with Tag17; M11 instead prefers Tag14.
		Entries.Add(FString::Printf(TEXT("\"M%d\": {\"Type\": \"%s\", \"ModTags\": %s, \"ModBlockedTags\": %s, \"ModAlwaysPairWithTags\": %s, \"ModPreferPairWithTags\": %s}"),
			Index, bPositive ? TEXT("Challenge_Positive") : TEXT("Challenge_Negative"), *TagList({Index, Index + 1}), *TagList({Index + 11}), *Pair, *Prefer));
	}
	TSharedPtr<FJsonObject> Definitions;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{\"MetaMods\": {") + FString::Join(Entries, TEXT(",")) + TEXT("}}")), Definitions);
	LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
	FArcadeModifierPicker Picker;
	// The names must match the JSON keys above, and odd indices go to the positive list just as
	// they got the positive type.
	for (int32 Index = 0; Index < NumCandidates; ++Index)
	{
		(Index % 2 == 1 ? Picker.PositiveCandidates : Picker.NegativeCandidates).Add(FName(*FString::Printf(TEXT("M%d"), Index)));
	}
	Picker.Infos = GetChallengeModifierSpawnInfos();
	Picker.FillPool();
	return Picker;
}

void BM_PickModifiers(benchmark::State& State)
{
	ProcessNewlyLoadedUObjects();
	const FArcadeModifierPicker Prepared = MakePicker();
	FArcadeModifierPicker Picker = Prepared;
	int32 Seed = 0;
	int64 Picked = 0;
	for (auto _ : State)
	{
		// Each draw starts from empty selections. The seed counts up from 1, so iterations draw
		// differently but every run repeats the same sequence.
		Picker.Selected.Reset();
		Picker.SelectedPositive.Reset();
		Picker.SelectedNegative.Reset();
		Picker.Stream.Initialize(++Seed);
		Picker.PickModifiers(2, 4);
		Picked += Picker.Selected.Num();
	}
	State.counters["picked"] = benchmark::Counter(double(Picked), benchmark::Counter::kAvgIterations);
	if (Picked == 0)
	{
		State.SkipWithError("nothing was picked");
	}
}
BENCHMARK(BM_PickModifiers)->Unit(benchmark::kMicrosecond);

void BM_GetGameTags(benchmark::State& State)
{
	FBenchmarkProject Project;
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FastBoot_TagBenchmark"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	UCorvainGameInstance* Instance = NewObject<UCorvainGameInstance>(GetTransientPackage(), TEXT("TagBenchInstance"));
	Instance->AddToRoot();
	Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
	World->SetGameInstance(Instance);
	World->SetGameState(World->SpawnActor<ACorvainGameState>());
	for (int32 Flag = 0; Flag < NumFlags; ++Flag)
	{
		Instance->SaveGame->GameState.GameplayFlags.Add(FName(*FString::Printf(TEXT("Flag_%d"), Flag)));
	}
	TSet<FName> Tags;
	for (auto _ : State)
	{
		UCorvainGameplayStatics::GetGameTags(World, Tags, true);
		benchmark::DoNotOptimize(Tags.Num());
	}
	State.counters["tags"] = double(Tags.Num());
	// Other tags may be in the set too, so the flag count is a lower bound.
	if (Tags.Num() < NumFlags)
	{
		State.SkipWithError("the flags are not among the tags");
	}
	// The instance was rooted to survive collection, so it is unrooted before the final one can
	// free it.
	Instance->RemoveFromRoot();
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_GetGameTags)->Unit(benchmark::kMicrosecond);
}
