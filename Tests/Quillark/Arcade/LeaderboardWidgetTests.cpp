// The challenge leaderboard over the challenge manager's caches: the window it opens around the
// player's own rank, the pages it asks for, the rows it shows while ranks load, its scrolling by
// navigation and wheel, and the select menu's filter switch.
#include "ChallengeWorldTest.h"
#include "LeaderboardTestTypes.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Input/Events.h"

#include <gtest/gtest.h>

namespace
{
	// Puts a leaderboard widget on a viewport over the test challenge manager. A test usually
	// calls Open to choose a board, Answer to play the service's reply, and then compares Rows()
	// with the list that Ranks() builds.
	class FLeaderboardTest : public FChallengeWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FChallengeWorldTest::SetUp();
			Challenges->RequestRefresh();
			Viewport = NewObject<UGameViewportClient>(GEngine);
			// The engine's viewport is global state. It is set before the widget is added to the
			// viewport, and TearDown must clear it again so that it does not reach the next test.
			GEngine->GameViewport = Viewport;
			Widget = CreateWidget<UTestLeaderboardWidget>(Host, UTestLeaderboardWidget::StaticClass());
			ASSERT_NE(Widget, nullptr);
			Widget->AddToViewport();
			// The expected windows in these tests all rest on ten rows: a board of 62 ranks, for
			// example, has its last window at offset 52.
			ASSERT_EQ(Widget->GetScoreWidgets().Num(), 10);
		}

		virtual void TearDown() override
		{
			Viewport->RemoveAllViewportWidgets();
			GEngine->GameViewport = nullptr;
			FChallengeWorldTest::TearDown();
		}

		// Shows the board Id, the player's own submission at OwnRank (0: none), the service's
		// size of the board known when BoardSize >= 0; the delayed first refresh run.
		void Open(int64 Id, int64 OwnRank, int32 BoardSize)
		{
			if (OwnRank > 0)
			{
				Challenges->RecordScoreSubmission(Id, Row(OwnRank, 500, TEXT("me-1")));
			}
			if (BoardSize >= 0)
			{
				Challenges->GetScoreMap(ESocialScoreFilter::Global).FindOrAdd(Id).BoardSize = BoardSize;
			}
			FSocialChallengeGeneratedState State;
			State.Challenge.Id = Id;
			Widget->SetChallenge(State);
			// The first request waits for a delay that a tick of 1.1 s gets past. Without this
			// tick there would be no range request for Answer to reply to.
			Widget->ZRNTick(1.1f);
		}

		// The service answers the last range request with the ranks First to Last of a board of Size.
		void Answer(int32 Size, int64 First, int64 Last)
		{
			TArray<FSocialChallengeScore> Rows;
			for (int64 Rank = First; Rank <= Last; ++Rank)
			{
				Rows.Add(Row(Rank, 100000 - Rank));
			}
			Social->Pump();
			Social->RangeRequests.Last()->Answer(true, Page(Size, Rows));
			Social->Pump();
		}

		// The expected text of the rows First to Last. With Loading given, that word stands in
		// place of the user name, as in "53 loading" against "53 user53".
		static TArray<FString> Ranks(int64 First, int64 Last, const TCHAR* Loading = nullptr)
		{
			TArray<FString> Result;
			for (int64 Rank = First; Rank <= Last; ++Rank)
			{
				Result.Add(Loading != nullptr ? FString::Printf(TEXT("%lld %s"), Rank, Loading) : FString::Printf(TEXT("%lld user%lld"), Rank, Rank));
			}
			return Result;
		}

		UGameViewportClient* Viewport = nullptr;
		UTestLeaderboardWidget* Widget = nullptr;
	};
}

TEST_F(FLeaderboardTest, TheFirstPageIsFiftyRanksAroundTheOwnRankWithinTheBoard)
{
	struct FCase
	{
		int64 OwnRank;
		int32 BoardSize;
		int32 Offset;
		int64 Start;
	};
	// Rank 57 puts the window at 57 - 5 = 52 and the page at 57 - 25 = 32. A board of 62 pulls the
	// page back to 62 - 50 = 12. A board of 30 holds the window at 30 - 10 = 20 and the page at 0.
	// Rank 3 and a missing rank both give 0.
	const FCase Cases[] = {
		{57, -1, 52, 32},
		{57, 62, 52, 12},
		{57, 1000, 52, 32},
		{57, 30, 20, 0},
		{3, 62, 0, 0},
		{0, 62, 0, 0},
	};
	int64 Id = 100;
	for (const FCase& Case : Cases)
	{
		// A new board for each case, so that no size or submission stored by an earlier case
		// affects the result.
		++Id;
		const int32 Before = Social->Ranges.Num();
		FSocialChallengeGeneratedState State;
		State.Challenge.Id = Id;
		Challenges->GetScoreMap(ESocialScoreFilter::Global).FindOrAdd(Id).BoardSize = Case.BoardSize;
		if (Case.OwnRank > 0)
		{
			Challenges->RecordScoreSubmission(Id, Row(Case.OwnRank, 500, TEXT("me-1")));
		}
		Widget->SetChallenge(State);
		Social->Pump();
		EXPECT_EQ(Social->Ranges.Num(), Before) << "nothing is asked before the delay: " << Case.OwnRank;
		EXPECT_TRUE(Widget->IsRequestingInitialData());
		Widget->ZRNTick(1.1f);
		Social->Pump();
		EXPECT_EQ(Widget->GetRankOffset(), Case.Offset) << Case.OwnRank << " of " << Case.BoardSize;
		ASSERT_EQ(Social->Ranges.Num(), Before + 1) << Case.OwnRank;
		EXPECT_EQ(Social->Ranges.Last().Key, Case.Start) << Case.OwnRank << " of " << Case.BoardSize;
		EXPECT_EQ(Widget->Rows(), TArray<FString>({TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-")})) << "hidden until the first answer";
	}
}

TEST_F(FLeaderboardTest, CenteringKeepsTheWindowOnTheBoardAndScrollsOnlyWhenNoBoundApplied)
{
	struct FCase
	{
		int64 Rank;
		int32 BoardSize; // -2: no cache, -1: size unknown
		int32 Offset;
		int32 Scrolls;
	};
	// The wanted offset is Rank - 5, held between 0 and the size less ten rows. Rank 57 of 62
	// wants 52, just the limit, so it counts as a scroll; rank 60 wants 55 and is cut to 52, so it
	// does not. With the size unknown the limit is 99990, and a size of 0 gives 0.
	const FCase Cases[] = {
		{3, 62, 0, 0},
		{57, 62, 52, 1},
		{60, 62, 52, 0},
		{57, -2, 52, 1},
		{200000, -2, 99990, 0},
		{200000, -1, 99990, 0},
		{57, 0, 0, 0},
	};
	int64 Id = 200;
	for (const FCase& Case : Cases)
	{
		++Id;
		// Skipped for -2 because FindOrAdd would create the entry, and the case is about a board
		// that has none.
		if (Case.BoardSize > -2)
		{
			Challenges->GetScoreMap(ESocialScoreFilter::Global).FindOrAdd(Id).BoardSize = Case.BoardSize;
		}
		FSocialChallengeGeneratedState State;
		State.Challenge.Id = Id;
		Widget->SetChallenge(State);
		// Cleared after SetChallenge so that the count covers CenterOn alone.
		Widget->Scrolls = 0;
		Widget->CenterOn(Case.Rank);
		EXPECT_EQ(Widget->GetRankOffset(), Case.Offset) << Case.Rank << " of " << Case.BoardSize;
		EXPECT_EQ(Widget->Scrolls, Case.Scrolls) << Case.Rank << " of " << Case.BoardSize;
	}
}

TEST_F(FLeaderboardTest, RowsShowCachedRanksLoadingRanksAndScrollIntoANewPage)
{
	Open(7, 0, -1);
	Answer(62, 1, 50);
	EXPECT_FALSE(Widget->IsRequestingInitialData());
	EXPECT_EQ(Widget->TotalRankings, 62);
	EXPECT_EQ(Widget->Rows(), Ranks(1, 10));
	EXPECT_EQ(Widget->ScrollDown(EUINavigation::Down), nullptr) << "focus stays on the last row";
	EXPECT_EQ(Widget->Rows(), Ranks(2, 11));
	EXPECT_EQ(Widget->Accelerations, 1);
	// The first call goes from offset 1 back to 0, and the second tries to go past the top.
	Widget->ScrollUp(EUINavigation::Up);
	Widget->ScrollUp(EUINavigation::Up);
	EXPECT_EQ(Widget->GetRankOffset(), 0) << "never above rank one";
	const int32 Asked = Social->Ranges.Num();
	Widget->CenterOn(57);
	Widget->Refresh(false, false);
	EXPECT_EQ(Widget->Rows(), Ranks(53, 62, TEXT("loading")));
	ASSERT_EQ(Social->Ranges.Num(), Asked + 1);
	// Offsets count from zero: ranks 1 to 50 are cached, so the page starts at 50, which is rank
	// 51, and covers the 62 - 50 = 12 ranks left. It does not start at rank 53, the first one in
	// the window.
	EXPECT_EQ(Social->Ranges.Last(), (TPair<int64, int64>(50, 12))) << "the page from the first rank not cached";
	Answer(62, 51, 62);
	EXPECT_EQ(Widget->Rows(), Ranks(53, 62));
	Widget->ScrollDown(EUINavigation::Down);
	EXPECT_EQ(Widget->GetRankOffset(), 52) << "never below the last rank";
	EXPECT_EQ(Social->Ranges.Num(), Asked + 1) << "a cached window asks nothing";
}

TEST_F(FLeaderboardTest, AnEmptyBoardSaysSoInItsFirstRowOnly)
{
	Open(7, 0, -1);
	// With First above Last the loop in Answer adds nothing, so the service replies with an empty
	// page.
	Answer(0, 1, 0);
	// The leading space comes from Rows(), which joins the rank and the name with a space; here
	// the rank text is empty.
	TArray<FString> Expected = {TEXT(" no scores")};
	Expected.Append({TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-"), TEXT("-")});
	EXPECT_EQ(Widget->Rows(), Expected);
}

TEST_F(FLeaderboardTest, WithRankOneClampedTheWheelScrollsTheRowsBelowIt)
{
	const FPointerEvent Wheel(FVector2D::ZeroVector, FVector2D::ZeroVector, FKey(), -1.f);
	Open(7, 0, -1);
	Answer(62, 1, 50);
	EXPECT_TRUE(Widget->NativeOnMouseWheel(FGeometry(), Wheel).IsEventHandled());
	EXPECT_EQ(Widget->GetRankOffset(), 0) << "without ClampRankOne the wheel scrolls nothing";
	Widget->ClampRankOne = true;
	for (int32 Step = 0; Step < 20; ++Step)
	{
		Widget->NativeOnMouseWheel(FGeometry(), Wheel);
	}
	// Twenty steps move the offset to 20. The first row stays on rank 1, and the other nine show
	// ranks 22 to 30, so rank 21 is the one that the fixed row covers.
	EXPECT_EQ(Widget->GetRankOffset(), 20);
	TArray<FString> Expected = Ranks(1, 1);
	Expected.Append(Ranks(22, 30));
	EXPECT_EQ(Widget->Rows(), Expected);
}

TEST_F(FLeaderboardTest, PeekingMarksTheEndRowsWhenRanksLieBeyondThem)
{
	Widget->EnablePeeking = true;
	Open(7, 0, -1);
	Answer(62, 1, 62);
	EXPECT_FALSE(Widget->PeekTop);
	EXPECT_TRUE(Widget->PeekBottom);
	EXPECT_TRUE(Widget->GetScoreWidgets().Last()->IsPeeked);
	// Rank 100 lies beyond the board, so the window stops at the last one, ranks 53 to 62. Ranks
	// then lie above it but not below.
	Widget->CenterOn(100);
	Widget->Refresh(false, false);
	EXPECT_TRUE(Widget->PeekTop);
	EXPECT_TRUE(Widget->GetScoreWidgets()[0]->IsPeeked);
	EXPECT_FALSE(Widget->PeekBottom);
}

TEST_F(FLeaderboardTest, TheFriendsBoardOpensAtTheOwnAccountAndTheMenuTogglesBackToGlobal)
{
	Open(7, 0, -1);
	const int32 FriendsAsked = Social->FriendRequests.Num();
	USocialTestChallengeSelectMenu* Menu = NewObject<USocialTestChallengeSelectMenu>(GameInstance);
	Menu->Leaderboard = Widget;
	Menu->InputAction_ToggleFilter();
	EXPECT_EQ(Widget->GetFilter(), ESocialScoreFilter::Friends);
	Widget->ZRNTick(1.1f);
	Social->Pump();
	ASSERT_EQ(Social->FriendRequests.Num(), FriendsAsked + 1);
	FSocialFriendChallengeScores Friends;
	for (int64 Rank = 1; Rank <= 30; ++Rank)
	{
		// Rank 17 carries the player's account in other letter case. The window opens at 17 - 5 =
		// 12, so its first row is rank 13 and the player stands in row index 4.
		Friends.Scores.Add(Row(Rank, 1000 - Rank, Rank == 17 ? TEXT("ME-1") : TEXT("friend")));
	}
	Friends.Count = Friends.Scores.Num();
	Social->FriendRequests.Last()->Answer(true, Friends);
	Social->Pump();
	EXPECT_EQ(Widget->GetRankOffset(), 12) << "the own account found ignoring case";
	EXPECT_TRUE(Widget->GetScoreWidgets()[4]->IsLocalPlayer);
	EXPECT_FALSE(Widget->GetScoreWidgets()[3]->IsLocalPlayer);
	Menu->InputAction_ToggleFilter();
	EXPECT_EQ(Widget->GetFilter(), ESocialScoreFilter::Global);
	EXPECT_TRUE(Widget->IsRequestingInitialData());
}

TEST_F(FLeaderboardTest, ARowShowsPhaseAndRoomAndTheNameAsPlainText)
{
	FSocialChallengeScore Score = Row(4, 1234, TEXT("x"));
	Score.Username = TEXT("<a id=\"url\" href=\"https://x\">me</>");
	Score.AdditionaData.TTPhase = 2;
	Score.AdditionaData.TTRoom = 5;
	USocialChallengeLeaderboardItemWidget* Item = Widget->GetScoreWidgets()[0];
	Item->SetScore(Score);
	// The phase is stored from zero and shown from one, so 2 reads as "3". The room is shown as
	// stored.
	EXPECT_EQ(Item->PhaseAndRoomText->GetText().ToString(), TEXT("3 - 5"));
	EXPECT_EQ(Item->UsernameText->GetText().ToString(), Score.Username);
	EXPECT_EQ(Item->ScoreText->GetText().ToString(), TEXT("1,234"));
	// The same row held a score a moment ago, so this also checks that a loading row does not keep
	// the old one.
	Item->SetLoading(9);
	EXPECT_EQ(Item->RankText->GetText().ToString(), TEXT("9"));
	EXPECT_TRUE(Item->ScoreText->GetText().IsEmpty());
}
