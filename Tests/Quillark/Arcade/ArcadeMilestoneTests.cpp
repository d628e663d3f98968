// Milestones: other players' scores announced as the running total passes them, the friends
// board first, then the global board a window at a time.
#include "ArcadeWorldTest.h"

#include "CorvainConsoleVariables.h"

namespace
{
using EFilter = ESocialScoreFilter;

class FArcadeMilestoneTest : public FArcadeWorldTest
{
protected:
	virtual void SetUp() override
	{
		FArcadeWorldTest::SetUp();
		Tower->BeginManager();
		Mode = Tower->GetPlayMode();
		Recorder->Listen(Mode);
	}

	virtual void TearDown() override
	{
		CorvainConsoleVariables::CVarArcadeAllowGlobalMilestone->Set(false);
		FArcadeWorldTest::TearDown();
	}

	// The friends board arrives; the mode builds its list from it.
	void Friends(TArray<FSocialChallengeScore> Rows)
	{
		FSocialFriendChallengeScores Result;
		Result.Count = Rows.Num();
		Result.Scores = MoveTemp(Rows);
		Tower->RequestScores(0, 0, 0, EFilter::Friends);
		Social->Pump();
		Social->FriendRequests.Last()->Answer(true, Result);
		Social->Pump();
	}

	void AnswerRange(int32 BoardSize, TArray<FSocialChallengeScore> Rows)
	{
		Social->Pump();
		Social->RangeRequests.Last()->Answer(true, Page(BoardSize, MoveTemp(Rows)));
		Social->Pump();
	}

	void ScoreTo(int64 Score)
	{
		Mode->TotalScore = Score;
		Mode->CheckMilestones();
	}

	static TArray<FSocialChallengeScore> Rows(int32 Count, int64 TopScore, int64 Step = 10)
	{
		TArray<FSocialChallengeScore> Result;
		for (int32 Rank = 1; Rank <= Count; ++Rank)
		{
			Result.Add(Row(Rank, TopScore - (Rank - 1) * Step));
		}
		return Result;
	}

	TArray<FString> Milestones() const
	{
		return Recorder->Events.FilterByPredicate([](const FString& Event) { return Event.StartsWith(TEXT("milestone")); });
	}

	UCorvainArcadePlayMode* Mode = nullptr;
};
}

TEST_F(FArcadeMilestoneTest, AMilestoneIsPassedByAHigherScoreLowestFirst)
{
	Social->CacheResolvedUsername(TEXT("other"), TEXT("Olga"));
	Friends({Row(1, 300), Row(2, 200), Row(3, 100)});
	EXPECT_EQ(Mode->GetNextMilestoneScore(), 100);
	EXPECT_EQ(Mode->GetNextMilestoneRank(), 3);
	EXPECT_EQ(Mode->GetNextMilestoneUsername(), TEXT("Olga"));

	ScoreTo(100);
	EXPECT_EQ(Mode->GetNextMilestoneScore(), 100) << "an equal score does not pass";
	ScoreTo(250);
	EXPECT_EQ(Milestones(), (TArray<FString>{TEXT("milestone user3 100"), TEXT("milestone user2 200")}));
	EXPECT_EQ(Mode->GetNextMilestoneScore(), 300);

	// The last friend passed; the global board is off by default: nothing follows.
	ScoreTo(301);
	EXPECT_EQ(Milestones().Last(), TEXT("milestone user1 300"));
	EXPECT_EQ(Mode->GetNextMilestoneScore(), 0);
	EXPECT_EQ(Mode->GetNextMilestoneUsername(), FString());
	EXPECT_TRUE(Social->Ranges.IsEmpty());
	EXPECT_EQ(Mode->GetMilestoneFilter(), EFilter::Friends);
}

TEST_F(FArcadeMilestoneTest, TheFirstGlobalWindowOfASmallBoardIsTheWholeBoardAndEndsTheWalk)
{
	CorvainConsoleVariables::CVarArcadeAllowGlobalMilestone->Set(true);
	Friends({Row(1, 50)});
	ScoreTo(60);
	EXPECT_EQ(Mode->GetMilestoneFilter(), EFilter::Global);
	EXPECT_TRUE(Mode->IsSearchingMilestones());
	ASSERT_EQ(Social->Ranges.Num(), 1);
	EXPECT_EQ(Social->Ranges[0], (TPair<int64, int64>(0, 20))) << "ranks 1..N";

	// Five rows, N 20: the window reaches the board's end; the list is the whole board.
	AnswerRange(5, Rows(5, 500));
	EXPECT_FALSE(Mode->IsSearchingMilestones());
	EXPECT_EQ(Mode->MilestoneScores.Num(), 5);
	EXPECT_EQ(Mode->GetNextMilestoneScore(), 460);

	// Everything passed at the top of the board: the walk ends instead of building rank 1 again.
	Recorder->Events.Reset();
	ScoreTo(1000);
	EXPECT_EQ(Milestones().Num(), 5);
	EXPECT_TRUE(Mode->AreMilestonesExhausted());
	EXPECT_EQ(Social->Ranges.Num(), 1) << "nothing more is asked";
	Mode->UpdatePlayMode(0.f);
	EXPECT_EQ(Milestones().Num(), 5) << "nothing is announced again";
}

TEST_F(FArcadeMilestoneTest, TheGlobalSearchSlidesDownToThePlayersPlaceThenWalksUp)
{
	CorvainConsoleVariables::CVarArcadeAllowGlobalMilestone->Set(true);
	Friends({Row(1, 5)});
	ScoreTo(10);
	// A board of 100, 1000 down by 10: the running score 10 lies past the first window.
	AnswerRange(100, Rows(21, 1000));
	EXPECT_TRUE(Mode->IsSearchingMilestones());
	EXPECT_EQ(Mode->GetMilestoneWindowRank(), 21) << "the lowest rank seen above the score";
	ASSERT_EQ(Social->Ranges.Num(), 2);
	EXPECT_EQ(Social->Ranges[1], (TPair<int64, int64>(21, 20))) << "from the first rank not cached";

	// The rest of the board: the window slides down from the cache, N ranks at a time, until it
	// holds the running score (rank 100 scores 10, not above it).
	TArray<FSocialChallengeScore> Lower;
	for (int32 Rank = 22; Rank <= 100; ++Rank)
	{
		Lower.Add(Row(Rank, 1000 - (Rank - 1) * 10));
	}
	AnswerRange(100, Lower);
	EXPECT_FALSE(Mode->IsSearchingMilestones());
	EXPECT_EQ(Social->Ranges.Num(), 2) << "the cache answered the later windows";
	EXPECT_EQ(Mode->GetMilestoneWindowRank(), 80) << "never past the board's last window";
	EXPECT_EQ(Mode->MilestoneScores.Num(), 21) << "ranks 80..100";
	EXPECT_EQ(Mode->GetNextMilestoneScore(), 10);

	ScoreTo(1000);
	EXPECT_EQ(Milestones().Num(), 1 + 21);
	EXPECT_EQ(Mode->GetMilestoneWindowRank(), 60) << "N ranks up";
	EXPECT_FALSE(Mode->AreMilestonesExhausted());
	EXPECT_EQ(Mode->MilestoneScores.Num(), 21) << "ranks 60..80, built from the cache at once";
	EXPECT_EQ(Mode->GetNextMilestoneScore(), 210);
}
