// The challenge leaderboard filling its ten rows from a board of 1,000 cached ranks, the window
// moving every call as a held scroll moves it. Budget: 20 us a fill.
#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "LeaderboardBenchmarkWidgets.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

// Writes the ranks straight into the global score cache under key 0, with BoardSize equal to the
// number of rows, so the board is complete before a widget reads it.
void ULeaderboardBenchmarkManager::Fill(UCorvainSocialManager* Social, int32 Ranks)
{
	SocialManager = Social;
	FSocialChallengeScoreCache& Cache = GetScoreMap(ESocialScoreFilter::Global).FindOrAdd(0);
	Cache.BoardSize = Ranks;
	for (int32 Rank = 1; Rank <= Ranks; ++Rank)
	{
		// The reference is good only until the next Add, which may move the map's storage, so the
		// row is filled within its own pass.
		FSocialChallengeScore& Row = Cache.Rankings.Add(Rank);
		Row.AccountId = FString::Printf(TEXT("account-%d"), Rank);
		Row.Username = FString::Printf(TEXT("player %d"), Rank);
		Row.SerialRank = Rank;
		Row.Rank = Rank;
		// Scores fall as ranks rise, from 999,999 at rank 1 to 999,000 at rank 1,000, so there are
		// no ties and both orders agree.
		Row.Score = 1000000 - Rank;
	}
}

namespace
{
	constexpr int32 BoardRanks = 1000;
	constexpr int32 VisibleRows = 10;

	USocialChallengeLeaderboardItemWidget* MakeRow(UWorld* World)
	{
		USocialChallengeLeaderboardItemWidget* Row = CreateWidget<USocialChallengeLeaderboardItemWidget>(World, USocialChallengeLeaderboardItemWidget::StaticClass());
		UVerticalBox* Root = Row->WidgetTree->ConstructWidget<UVerticalBox>();
		Row->WidgetTree->RootWidget = Root;
		// Holds the addresses of the row's own pointer fields, so the loop below both creates each
		// text block and stores it in the row.
		UTextBlock** Texts[] = {&Row->RankText, &Row->UsernameText, &Row->ScoreText, &Row->PhaseAndRoomText};
		for (UTextBlock** Text : Texts)
		{
			*Text = Row->WidgetTree->ConstructWidget<UTextBlock>();
			Root->AddChild(*Text);
		}
		return Row;
	}

	void BM_LeaderboardUpdateItems(benchmark::State& State)
	{
		ProcessNewlyLoadedUObjects();
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("LeaderboardBenchmark"));
		UCorvainSocialManager* Social = NewObject<UCorvainSocialManager>(World);
		ULeaderboardBenchmarkManager* Manager = NewObject<ULeaderboardBenchmarkManager>(World);
		Manager->Fill(Social, BoardRanks);
		// A plain local array is invisible to the garbage collector, so no collection may run
		// until the loop below is done.
		TArray<USocialChallengeLeaderboardItemWidget*> Rows;
		for (int32 Index = 0; Index < VisibleRows; ++Index)
		{
			Rows.Add(MakeRow(World));
		}
		ULeaderboardBenchmarkWidget* Widget = CreateWidget<ULeaderboardBenchmarkWidget>(World, ULeaderboardBenchmarkWidget::StaticClass());
		Widget->Use(Manager, Rows);
		int32 Offset = 0;
		for (auto _ : State)
		{
			// The offset stays within 0 to 989, so even the last window ends at 989 + 10 = 999 and
			// all ten rows find a rank. Steps of 7 run 0, 7, up to 987, then 994 % 990 = 4. As 7
			// and 990 share no factor, every offset comes up before one repeats.
			Offset = (Offset + 7) % (BoardRanks - VisibleRows);
			Widget->ShowFrom(Offset);
			benchmark::DoNotOptimize(Widget->UpdateItems());
		}
		// Teardown comes after the loop and is not timed.
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}
}

BENCHMARK(BM_LeaderboardUpdateItems)->Unit(benchmark::kMicrosecond);
