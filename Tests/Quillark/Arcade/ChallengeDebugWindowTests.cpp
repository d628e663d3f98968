// The challenge manager's debug window, driven as a developer clicks it, and the game-over screen's
// ranks.
#include "ChallengeWorldTest.h"

#include "ImGui/ImGuiTestDriver.h"
#include "ImGuiHost.h"


namespace
{
const char* const WindowName = "Challenges";
}

class FChallengeDebugWindowTest : public FChallengeWorldTest
{
protected:
	virtual void SetUp() override
	{
		FChallengeWorldTest::SetUp();
		Challenges->RequestRefresh();
		Driver = MakeUnique<FImGuiTestDriver>(Host, [this] {
			ImGui::Begin(WindowName);
			Challenges->DoImgui();
			ImGui::End();
		});
		Driver->Frame();
	}

	virtual void TearDown() override
	{
		Driver.Reset();
		EXPECT_EQ(Host.GetStackErrorCount(), 0);
		FChallengeWorldTest::TearDown();
	}

	FImGuiTestDriver::FPath Item(const char* Label) const { return FImGuiTestDriver::FPath(WindowName).Str(Label); }
	FImGuiTestDriver::FPath Button(const TCHAR* Scope, int64 Id, const char* Label) const
	{
		return FImGuiTestDriver::FPath(WindowName).Str(TCHAR_TO_UTF8(*FString::Printf(TEXT("%s_%llu"), Scope, static_cast<unsigned long long>(Id)))).Str(Label);
	}

	FImGuiHost Host;
	TUniquePtr<FImGuiTestDriver> Driver;
};

TEST_F(FChallengeDebugWindowTest, CyclingTheDayOffsetFourTimesComesBackToToday)
{
	for (const int32 Expected : {1, 2, 3, 0})
	{
		ASSERT_TRUE(Driver->Click(Item("Cycle Day Offset")));
		Driver->Frame();
		EXPECT_EQ(Challenges->DebugDayOffset, Expected);
	}
	EXPECT_TRUE(Driver->FrameShows(TEXT("Current Day Offset: 0")));
	const int64 FirstId = Challenges->GetActiveChallenges(0)[0].Challenge.Id;
	EXPECT_TRUE(Driver->Shown().Contains(FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(FirstId))));
}

TEST_F(FChallengeDebugWindowTest, DuringARunTheWindowOffersNoControl)
{
	const FSocialChallengeGeneratedState State = Challenges->GetActiveChallenges(0)[0];
	ASSERT_TRUE(Driver->Click(Button(TEXT("StartButton"), State.Challenge.Id, "Start")));
	StepChallenges(40);
	ASSERT_NE(Run(), nullptr);
	EXPECT_EQ(Social->GetPlayerState().StartedChallengeIds.Num(), 2) << "the window's record, then the delayed start's";
	EXPECT_TRUE(Driver->FrameShows(TEXT("Challenge mode active, settings cannot be changed right now.")));
	EXPECT_FALSE(Driver->Shown().Contains(TEXT("Cycle Tiers")));
	EXPECT_FALSE(Driver->Click(Item("Cycle Day Offset")));
}

TEST_F(FChallengeDebugWindowTest, AProvisionalScoreSitsAtRankTenOfTheShownBoard)
{
	const int64 Id = Challenges->GetActiveChallenges(0)[0].Challenge.Id;
	ASSERT_TRUE(Driver->Click(Button(TEXT("ScoreboardButton"), Id, "Scoreboard")));
	Driver->Frame();
	ASSERT_EQ(Social->RangeRequests.Num(), 1) << "a board without a cache is asked for at once";
	EXPECT_EQ(Social->Ranges[0], (TPair<int64, int64>(0, 100)));
	TArray<FSocialChallengeScore> Rows;
	for (int64 Rank = 1; Rank <= 12; ++Rank)
	{
		Rows.Add(FArcadeWorldTest::Row(Rank, 100000 - Rank));
	}
	Social->Pump();
	Social->RangeRequests[0]->Answer(true, Page(20, Rows));
	Social->Pump();
	ASSERT_TRUE(Driver->Click(Button(TEXT("InsertButton"), Id, "Insert Provisional Score")));
	Driver->Frame(true);
	FSocialChallengeScore Row;
	ASSERT_TRUE(Challenges->GetScores(Id, ESocialScoreFilter::Global)->GetScoreAtRank(10, Row));
	EXPECT_EQ(Row.Username, TEXT("Provisional Player Rank"));
	EXPECT_TRUE(Driver->FrameShows(TEXT("Provisional Player Rank")));
	EXPECT_TRUE(Driver->Shown().Contains(TEXT("user12"))) << "the row moved down is shown, the last one too";
	ASSERT_TRUE(Driver->Click(Item("Request More")));
	ASSERT_EQ(Social->Ranges.Num(), 2);
	EXPECT_EQ(Social->Ranges[1].Key, 12) << "from the first rank missing from the cache";
}

TEST_F(FChallengeDebugWindowTest, TheGameOverScreenReportsTheBoardOnceItIsRead)
{
	const int64 Id = Challenges->GetActiveChallenges(0)[0].Challenge.Id;
	UChallengeTestGameOverWidget* Widget = NewObject<UChallengeTestGameOverWidget>(GameInstance);
	Challenges->GetScoreMap(ESocialScoreFilter::Global).FindOrAdd(Id);
	Widget->GetTotalRank(Id);
	EXPECT_TRUE(Widget->Events.IsEmpty()) << "a cache without the service's answer is no board yet";
	EXPECT_TRUE(Widget->IsWaitingForRank());
	ASSERT_EQ(Social->RangeRequests.Num(), 1);
	Social->Pump();
	FSocialChallengeScore Mine = FArcadeWorldTest::Row(2, 800, TEXT("ME-1"));
	Social->RangeRequests[0]->Answer(true, Page(5, {FArcadeWorldTest::Row(1, 900), Mine}));
	Social->Pump();
	EXPECT_FALSE(Widget->IsWaitingForRank());
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("OnTotalRankRetrieved 5"), TEXT("OnRankRetrieved 2")}));
	Widget->Events.Reset();
	Widget->GetTotalRank(Id);
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("OnTotalRankRetrieved 5"), TEXT("OnRankRetrieved 2")})) << "a cached board answers at once";
	EXPECT_EQ(Social->RangeRequests.Num(), 1);
}
