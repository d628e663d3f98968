/*
 * Times three pieces of the daily challenge code with Google Benchmark. Each benchmark builds its
 * own scene, times the game's calls in the state loop and then checks the outcome, so a run that
 * did other work than intended is reported as an error and not as a good time. Two of them share
 * MakeManager, which hands back a challenge manager that is already initialised.
 */
#include "CoreMinimal.h"
#include "Components/SkeletalMeshComponent.h"
#include "Dom/JsonObject.h"
#include "Engine/World.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeFallenCorpse.h"
#include "Game/Social/SocialChallengeGameMode.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "SocialBenchmarkWorld.h"

#include <benchmark/benchmark.h>

/*
 * The daily challenges' costs: a refresh of the calendar (four days of six challenges, each drawn
 * from 40 candidate modifiers), the choice of fallen corpses from a full page of 1,000 rows while
 * 100 are kept, and one frame of a fallen corpse that has not come to rest.
 */
namespace
{
// Twenty positive and twenty negative challenge modifiers, some excluding others.
void LoadFortyModifiers()
{
	TArray<FString> Entries;
	for (int32 Index = 0; Index < 20; ++Index)
	{
		// The tags form a ring of five: MM_Up4 carries T4 and blocks T0, so each positive modifier
		// blocks the four that carry the next tag. The negative ones carry N0 to N3 and block
		// nothing.
		Entries.Add(FString::Printf(TEXT("\"MM_Up%d\": {\"Type\": \"Challenge_Positive\", \"ModTags\": [\"T%d\"], \"ModBlockedTags\": [\"T%d\"]}"), Index, Index % 5, (Index + 1) % 5));
		Entries.Add(FString::Printf(TEXT("\"MM_Down%d\": {\"Type\": \"Challenge_Negative\", \"ModTags\": [\"N%d\"]}"), Index, Index % 4));
	}
	TSharedPtr<FJsonObject> Definitions;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{\"MetaMods\": {") + FString::Join(Entries, TEXT(",")) + TEXT("}}")), Definitions);
	LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
}

USocialChallengeManager* MakeManager(UObject* Outer)
{
	UCorvainSocialManager* Social = NewObject<UCorvainSocialManager>(Outer);
	USocialChallengeManager* Manager = NewObject<USocialChallengeManager>(Social);
	// Six tiers, matching the six challenges a day that BM_RefreshChallengeStates checks for.
	for (int32 Tier = 0; Tier < 6; ++Tier)
	{
		FSocialChallengeTier& Entry = Manager->Tiers.AddDefaulted_GetRef();
		Entry.BiomePool = {EBiome::AlienForest, EBiome::Swamp, EBiome::Citadel};
	}
	Manager->Initialize();
	return Manager;
}

void BM_RefreshChallengeStates(benchmark::State& State)
{
	FSocialBenchmarkWorld Scene(TEXT("ChallengeRefreshBenchmark"));
	LoadFortyModifiers();
	USocialChallengeManager* Manager = MakeManager(Scene.Instance);
	for (auto _ : State)
	{
		Manager->RequestRefresh();
		benchmark::DoNotOptimize(Manager->GetChallengeRecords().Num());
	}
	// Four days of six make 24. The count is taken after the last refresh, so it would also show
	// records piling up from one refresh to the next.
	if (Manager->GetChallengeRecords().Num() != 24)
	{
		State.SkipWithError("a refresh does not hold four days of six");
	}
	// SkipWithError does not return, so the definitions are loaded again for later benchmarks even
	// when the check fails.
	LoadItemDefinitions();
}
BENCHMARK(BM_RefreshChallengeStates)->Unit(benchmark::kMicrosecond);

void BM_CalculateFallenCorpses(benchmark::State& State)
{
	FSocialBenchmarkWorld Scene(TEXT("FallenCorpseBenchmark"));
	USocialChallengeManager* Manager = MakeManager(Scene.Instance);
	Manager->RequestRefresh();
	constexpr int64 BoardId = 77;
	// Filed under the same id that each game mode gets as its ChallengeId below, which ties the
	// rows to its challenge.
	FSocialChallengeScoreCache& Board = Manager->GetScoreMap(ESocialScoreFilter::Global).FindOrAdd(BoardId);
	Board.BoardSize = 1000;
	for (int64 Rank = 1; Rank <= 1000; ++Rank)
	{
		FSocialChallengeScore& Row = Board.Rankings.Add(Rank);
		Row.AccountId = FString::Printf(TEXT("account-%lld"), Rank);
		Row.SerialRank = Rank;
		Row.Score = 100000 - Rank;
		Row.AdditionaData.FinishType = EChallengeFinishType::Died;
		// Scatters the dead the same way in every run: rank 1 lies at (7919, 4729), rank 3 at
		// (3757, 14187). 7919 shares no factor with 20000, so no two of the 1,000 rows have the
		// same x.
		Row.AdditionaData.CorpseLocation = FVector(static_cast<float>((Rank * 7919) % 20000), static_cast<float>((Rank * 104729) % 20000), 100.f);
	}
	int64 Chosen = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		// A new game mode for each pass, so no pass starts with the corpses chosen by the one
		// before; creating it is kept out of the time.
		USocialChallengeGameMode* PlayMode = NewObject<USocialChallengeGameMode>(Manager);
		PlayMode->ChallengeManager = Manager;
		PlayMode->ChallengeId = BoardId;
		State.ResumeTiming();
		PlayMode->CalculateFallenCorpses();
		Chosen = PlayMode->GetFallenCorpseRecords().Num();
	}
	if (Chosen != 100)
	{
		State.SkipWithError("the choice does not keep 100 of the 1,000 dead");
	}
}
BENCHMARK(BM_CalculateFallenCorpses)->Unit(benchmark::kMicrosecond);

void BM_FallenCorpseTick(benchmark::State& State)
{
	FSocialBenchmarkWorld Scene(TEXT("FallenCorpseTickBenchmark"));
	ASocialChallengeFallenCorpse* Corpse = Scene.World->SpawnActor<ASocialChallengeFallenCorpse>(ASocialChallengeFallenCorpse::StaticClass(), FTransform::Identity);
	constexpr float Frame = 1.f / 60.f;
	for (auto _ : State)
	{
		// Kept short of rest, so every frame measures the watch over the parts.
		Corpse->Tick(Frame);
		// One untimed tick with the body moving breaks off the rest before the corpse can settle.
		// The velocity then goes back to zero, so the timed ticks again see a body lying still.
		if (Corpse->GetRestTimer() > 0.5f)
		{
			State.PauseTiming();
			Corpse->MeshComponent->SetPhysicsLinearVelocity(FVector(100.f, 0.f, 0.f));
			Corpse->Tick(Frame);
			Corpse->MeshComponent->SetPhysicsLinearVelocity(FVector::ZeroVector);
			State.ResumeTiming();
		}
	}
	if (Corpse->IsSettled())
	{
		State.SkipWithError("the corpse settled while measured");
	}
}
BENCHMARK(BM_FallenCorpseTick)->Unit(benchmark::kNanosecond);
}
