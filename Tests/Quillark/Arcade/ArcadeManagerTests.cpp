// The arcade manager on the world's arcade system component: activation, the rankings refresh,
// page requests and the caches they fill, and the submission of a score.
#include "ArcadeWorldTest.h"

#include "CorvainSaveGame.h"
#include "Game/Social/SocialChallengeSubmission.h"

namespace
{
using EFilter = ESocialScoreFilter;

// Works mainly on board 0. Requests wait in Social until a test answers them, and Pump lets the
// sending and the completion run, so the usual order is request, pump, answer, pump.
class FArcadeManagerTest : public FArcadeWorldTest
{
protected:
	// Adds the cache if it is missing, so it can't show that a board was never asked for;
	// GetScores, which returns null then, can.
	FSocialChallengeScoreCache& Global() { return Tower->GetScoreMap(EFilter::Global).FindOrAdd(0); }

	// Writes the submission record straight in, without a request to the service, as the state an
	// earlier submission would have left.
	void Submit(int64 Score, bool bProvisional = true)
	{
		Submission().ChallengeId = 0;
		Submission().Score = Row(1, Score, TEXT("me-1"));
		Submission().Score.Provisional = bProvisional;
	}
};
}

TEST_F(FArcadeManagerTest, BeginningWhileAnotherIsActiveEndsItFirst)
{
	UTimelessTowerManager* Other = MakeManager(TEXT("Other"));
	UCorvainArcadeSystemComponent* Component = System();
	ASSERT_NE(Component, nullptr);
	Recorder->Listen(Component);
	EXPECT_FALSE(Component->IsComponentTickEnabled()) << "starts disabled";

	Other->BeginManager();
	UCorvainArcadePlayMode* OthersMode = Other->GetPlayMode();
	ASSERT_NE(OthersMode, nullptr);
	EXPECT_TRUE(Other->IsManagerActive());
	EXPECT_TRUE(Component->IsComponentTickEnabled());
	// The component swaps managers and ends Other's play mode, but Other still counts as active.
	// IsManagerActive therefore does not tell which manager is current; GetArcadeManager on the
	// component does.
	Tower->BeginManager();
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("begin Other"), TEXT("end Other"), TEXT("begin Tower")}));
	EXPECT_TRUE(OthersMode->IsPlayModeEnded()) << "the other's play mode ended";
	EXPECT_FALSE(Tower->GetPlayMode()->IsPlayModeEnded());
	EXPECT_EQ(Component->GetArcadeManager(), Tower);
	EXPECT_TRUE(Other->IsManagerActive()) << "it keeps its component until its own EndManager";

	// Adds no event: the count is still 3 after this and the repeated BeginManager.
	Other->EndManager();
	EXPECT_EQ(Component->GetArcadeManager(), Tower) << "ending an inactive manager leaves the active one";
	Tower->BeginManager();
	EXPECT_EQ(Recorder->Events.Num(), 3) << "beginning twice does nothing";

	UCorvainArcadePlayMode* First = Tower->GetPlayMode();
	Tower->EndManager();
	EXPECT_EQ(Recorder->Events.Last(), TEXT("end Tower"));
	EXPECT_EQ(Component->GetArcadeManager(), nullptr);
	EXPECT_FALSE(Component->IsComponentTickEnabled());
	EXPECT_FALSE(Tower->IsManagerActive());
	Tower->BeginManager();
	EXPECT_NE(Tower->GetPlayMode(), First) << "a new play mode at every activation";
}

TEST_F(FArcadeManagerTest, WithoutTheComponentTheManagerStaysInactive)
{
	EXPECT_EQ(Social->PostGameStateCalls, 1) << "the level's game state set the social manager up once";

	UTimelessTowerManager* Stray = NewObject<UTimelessTowerManager>(GetTransientPackage());
	Stray->Initialize();
	Stray->BeginManager();
	EXPECT_FALSE(Stray->IsManagerActive()) << "no world: no game state";
	EXPECT_EQ(System()->GetArcadeManager(), nullptr);
}

TEST_F(FArcadeManagerTest, RefreshStartsAtOnceThenWaitsOutTheCooldown)
{
	Submit(500);
	Tower->RefreshRankings();
	Social->Pump();
	EXPECT_TRUE(Tower->IsRefreshingRankings());
	FSocialPlayerChallengeScore Player;
	Player.bHasScore = true;
	Player.Score = Row(4, 450, TEXT("me-1"));
	ASSERT_EQ(Social->PlayerRequests.Num(), 1);
	Social->PlayerRequests[0]->Answer(true, Player);
	Social->Pump();
	EXPECT_FALSE(Tower->IsRefreshingRankings());
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("refreshed")});
	EXPECT_EQ(Submission().Score.Score, 450) << "the server's row is recorded";
	EXPECT_FLOAT_EQ(Tower->GetRefreshCooldown(), UCorvainArcadeManager::RefreshCooldownSeconds);

	Tower->RefreshRankings();
	Social->Pump();
	EXPECT_EQ(Social->PlayerRequests.Num(), 1) << "within the cooldown";
	EXPECT_TRUE(Tower->IsRefreshPending());
	// The two ticks add up to 60 s. The held refresh must still wait at 59 s and go out at 60 s,
	// so this test depends on the value of RefreshCooldownSeconds.
	Tower->Tick(59.f);
	Social->Pump();
	EXPECT_EQ(Social->PlayerRequests.Num(), 1);
	Tower->Tick(1.f);
	Social->Pump();
	EXPECT_EQ(Social->PlayerRequests.Num(), 2) << "the pending refresh runs once the cooldown is over";
	EXPECT_FALSE(Tower->IsRefreshPending());

	// No score on the server: the submission record goes.
	Social->PlayerRequests[1]->Answer(true, FSocialPlayerChallengeScore());
	Social->Pump();
	// -1 marks the record as empty. This refresh announces nothing, so the recorder still holds
	// the one event from before.
	EXPECT_EQ(Submission().ChallengeId, -1);
	EXPECT_EQ(Recorder->Events.Num(), 1);
}

TEST_F(FArcadeManagerTest, PageRequestsAskOnlyForWhatTheCacheLacks)
{
	struct FCase
	{
		const char* Name;
		int32 BoardSize;
		int32 CachedRanks;
		EFilter Filter;
		int64 Start;
		int64 Count;
		// -1: answered from the cache; else the range asked for.
		int64 AskedStart;
		int64 AskedCount;
	};
	// Start counts from 0 and ranks from 1, so with ranks 1 to 3 cached the first missing row is
	// at start 3. The count stays 10 there and is cut by a known end: 12 - 5 = 7. A board size of
	// -1 means unknown. Friends ignore start and count, and the loop checks just that one friends
	// request went out.
	const FCase Cases[] = {
		{"unknown board", -1, 0, EFilter::Global, 0, 10, 0, 10},
		{"from the first rank not cached", 50, 3, EFilter::Global, 0, 10, 3, 10},
		{"cut at the board's end", 12, 5, EFilter::Global, 0, 10, 5, 7},
		{"wholly cached", 5, 5, EFilter::Global, 0, 5, -1, 0},
		{"at the board's end", 5, 0, EFilter::Global, 5, 10, -1, 0},
		{"friends: the whole board", -1, 0, EFilter::Friends, 7, 3, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		FSocialChallengeScoreCache& Cache = Tower->GetScoreMap(Case.Filter).FindOrAdd(0);
		Cache.ClearRankings();
		Cache.BoardSize = Case.BoardSize;
		for (int32 Rank = 1; Rank <= Case.CachedRanks; ++Rank)
		{
			Cache.Rankings.Add(Rank, Row(Rank, 1000 - Rank));
		}
		// The lists in Social grow over the cases, so each case compares with the sizes before its
		// own request.
		const int32 Ranges = Social->Ranges.Num();
		const int32 Friends = Social->FriendRequests.Num();
		Recorder->Events.Reset();
		Tower->RequestScores(0, Case.Start, Case.Count, Case.Filter);
		if (Case.AskedStart < 0)
		{
			EXPECT_EQ(Social->Ranges.Num(), Ranges) << Case.Name;
			EXPECT_EQ(Recorder->Events.Num(), 1) << Case.Name << ": announced at once";
			// Earlier cases left requests unanswered, yet nothing counts as being requested after
			// an answer from the cache.
			EXPECT_FALSE(Tower->IsRequestingScore()) << Case.Name;
		}
		else if (Case.Filter == EFilter::Friends)
		{
			EXPECT_EQ(Social->FriendRequests.Num(), Friends + 1) << Case.Name;
			EXPECT_EQ(Social->Ranges.Num(), Ranges) << Case.Name;
		}
		else
		{
			ASSERT_EQ(Social->Ranges.Num(), Ranges + 1) << Case.Name;
			EXPECT_EQ(Social->Ranges.Last(), (TPair<int64, int64>(Case.AskedStart, Case.AskedCount))) << Case.Name;
			EXPECT_TRUE(Recorder->Events.IsEmpty()) << Case.Name;
		}
	}
	EXPECT_EQ(Tower->GetScores(0, EFilter::Global)->BoardSize, 5);
	EXPECT_EQ(Tower->GetScores(9, EFilter::Global), nullptr) << "never asked: no cache is made";
	Tower->RequestScores(9, 0, 5, EFilter::Global);
	ASSERT_NE(Tower->GetScores(9, EFilter::Global), nullptr) << "asking makes an empty one";
	EXPECT_TRUE(Tower->GetScores(9, EFilter::Global)->Rankings.IsEmpty());
}

TEST_F(FArcadeManagerTest, OfTwoRequestsOnlyTheSecondStoresAndKeepsItsHandle)
{
	Tower->RequestScores(0, 0, 10, EFilter::Global);
	Tower->RequestScores(0, 0, 10, EFilter::Global);
	Social->Pump();
	ASSERT_EQ(Social->RangeRequests.Num(), 2);
	// This answer differs in size from the second one, 3 rows against 2, so a stored stale page
	// would show.
	Social->RangeRequests[0]->Answer(true, Page(3, {Row(1, 90), Row(2, 80), Row(3, 70)}));
	Social->Pump();
	EXPECT_TRUE(Global().Rankings.IsEmpty()) << "the cancelled request stores nothing";
	EXPECT_TRUE(Tower->IsRequestingScore()) << "its completion leaves its successor's handle";
	// The friends board has its own request: asking for it does not cancel the global one, whose
	// answer is still stored below.
	Tower->RequestScores(0, 0, 10, EFilter::Friends);
	Social->Pump();
	Social->RangeRequests[1]->Answer(true, Page(2, {Row(1, 50), Row(2, 40)}));
	Social->Pump();
	EXPECT_EQ(Global().BoardSize, 2);
	EXPECT_EQ(Global().Rankings.Num(), 2);
	EXPECT_TRUE(Tower->IsRequestingScore()) << "the friends request is still out";
	Social->FriendRequests[0]->Answer(true, {{Row(1, 60)}, 1});
	Social->Pump();
	EXPECT_FALSE(Tower->IsRequestingScore());
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("scores 0 0 size 2"), TEXT("scores 0 1 size 1")}));
}

TEST_F(FArcadeManagerTest, AFailedPageIsAKnownEmptyBoardUntilTheNextRefresh)
{
	Global().Rankings.Add(1, Row(1, 99));
	Tower->RequestScores(0, 0, 10, EFilter::Global);
	Social->Pump();
	Social->RangeRequests[0]->Answer(false);
	Social->Pump();
	// 0 is a known empty board and -1 an unknown one. With size 0, a start of 0 is already at the
	// end, so the repeated request is answered from the cache; RefreshRankings puts -1 back and
	// the next request goes out again.
	EXPECT_EQ(Global().BoardSize, 0);
	EXPECT_EQ(Global().Rankings.Num(), 1) << "rows cached before stay";
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("scores 0 0 size 0")}) << "listeners stop waiting";
	Tower->RequestScores(0, 0, 10, EFilter::Global);
	EXPECT_EQ(Social->Ranges.Num(), 1) << "answered from the cache";
	EXPECT_EQ(Recorder->Events.Num(), 2);

	Tower->RefreshRankings();
	EXPECT_EQ(Global().BoardSize, -1);
	Tower->RequestScores(0, 0, 10, EFilter::Global);
	EXPECT_EQ(Social->Ranges.Num(), 2);
}

TEST_F(FArcadeManagerTest, OnlyTheOwnRowAtOrAboveTheSubmissionConfirmsIt)
{
	struct FCase
	{
		const TCHAR* Account;
		int64 Score;
		bool bConfirmed;
	};
	UCorvainSaveGame::Get(World)->OnSaveGameDirty.AddDynamic(Recorder, &UArcadeRecorder::SaveDirty);
	// The submission stands at 500: an own row of 500 or more confirms it, 499 does not, and the
	// account is compared without regard to case. Confirming clears Provisional and marks the save
	// dirty with high priority.
	const FCase Cases[] = {
		{TEXT("me-1"), 520, true},
		{TEXT("ME-1"), 500, true},
		{TEXT("me-1"), 499, false},
		{TEXT("other"), 900, false},
		{TEXT(""), 900, false},
	};
	for (const FCase& Case : Cases)
	{
		Submit(500);
		// Without this the board of two, fully cached by the case before, would answer and no new
		// request would reach Social.
		Global().ClearRankings();
		Recorder->SavePriorities.Reset();
		Tower->RequestScores(0, 0, 10, EFilter::Global);
		Social->Pump();
		Social->RangeRequests.Last()->Answer(true, Page(2, {Row(1, 1000), Row(2, Case.Score, Case.Account)}));
		Social->Pump();
		EXPECT_EQ(!Submission().Score.Provisional, Case.bConfirmed) << Case.Account << " " << Case.Score;
		EXPECT_EQ(Recorder->SavePriorities, Case.bConfirmed ? TArray<ESavePriority>{ESavePriority::High} : TArray<ESavePriority>()) << Case.Account << " " << Case.Score;
		EXPECT_EQ(Global().bHasOwnScore, !Case.bConfirmed) << "only a provisional row is shown as the own row";
	}
}

TEST_F(FArcadeManagerTest, ServiceRowsOutsideTheBoardAreDropped)
{
	// On a board of 3, ranks 0, -4 and 4 fall outside. Ranks 1 and 3 stay, and the gap at 2 is
	// left open.
	TArray<FSocialChallengeScore> Rows = {Row(0, 10), Row(-4, 10), Row(1, 10), Row(3, 9), Row(4, 8)};
	Tower->RequestScores(0, 0, 10, EFilter::Global);
	Social->Pump();
	Social->RangeRequests[0]->Answer(true, Page(3, Rows));
	Social->Pump();
	TArray<int64> Ranks;
	Global().Rankings.GetKeys(Ranks);
	Ranks.Sort();
	EXPECT_EQ(Ranks, (TArray<int64>{1, 3}));

	TArray<FSocialChallengeScore> Flood;
	// Five rows over the limit, answered with a board size far above it, so that MaxRowsPerPage
	// alone does the cutting.
	for (int32 Rank = 1; Rank <= UCorvainArcadeManager::MaxRowsPerPage + 5; ++Rank)
	{
		Flood.Add(Row(Rank, 5000 - Rank));
	}
	Tower->RefreshRankings();
	Tower->RequestScores(0, 0, 2000, EFilter::Global);
	Social->Pump();
	Social->RangeRequests.Last()->Answer(true, Page(-7, {Row(1, 10)}));
	Social->Pump();
	EXPECT_EQ(Global().BoardSize, 0) << "a negative size is an empty board";
	EXPECT_TRUE(Global().Rankings.IsEmpty());
	// The size is 0 after the last answer, which would count as a known empty board; clearing
	// makes the next request go to the service.
	Global().ClearRankings();
	Tower->RequestScores(0, 0, 2000, EFilter::Global);
	Social->Pump();
	Social->RangeRequests.Last()->Answer(true, Page(100000, Flood));
	Social->Pump();
	EXPECT_EQ(Global().Rankings.Num(), UCorvainArcadeManager::MaxRowsPerPage);
}

TEST_F(FArcadeManagerTest, ASubmissionIsRecordedProvisionallyAndASecondInFlightIsRefused)
{
	Tower->SubmitScore(0, 700, FSocialChallengeScoreData());
	// Refused even though 800 is higher: the first submission keeps its place until it completes.
	Tower->SubmitScore(0, 800, FSocialChallengeScoreData());
	EXPECT_EQ(Social->SubmittedScores, TArray<int64>{700});
	EXPECT_TRUE(Tower->IsSubmittingScore());
	Social->Pump();
	FSocialSubmittedChallengeScore Stored;
	Stored.Score = Row(3, 700, TEXT("me-1"));
	Stored.Score.Provisional = true;
	Social->Submits[0]->Answer(true, Stored);
	Social->Pump();
	EXPECT_FALSE(Tower->IsSubmittingScore());
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("submitted 0 rank 3")});
	FSocialChallengeScore Submitted;
	ASSERT_TRUE(Tower->GetSubmittedScore(0, Submitted));
	EXPECT_EQ(Submitted.Score, 700);
	EXPECT_TRUE(Tower->GetScores(0, EFilter::Global)->bHasOwnScore);
	// Both boards have a cache by now, though no scores were asked for; GetScores would return
	// null otherwise. The global board takes the service's rank 3 as it stands.
	EXPECT_TRUE(Tower->GetScores(0, EFilter::Global)->bUseOwnSerialRank);
	EXPECT_FALSE(Tower->GetScores(0, EFilter::Friends)->bUseOwnSerialRank) << "friends place it by score";
}

TEST_F(FArcadeManagerTest, AFailedTowerSubmissionRecoversTheStoredScore)
{
	struct FCase
	{
		const char* Name;
		bool bRecoverySucceeds;
		bool bServerHasScore;
		const TCHAR* Event;
	};
	// A server without a score gives no event at all, neither submitted nor failed; it is the
	// failed recovery that is announced as a failure.
	const FCase Cases[] = {
		{"stored", true, true, TEXT("submitted 0 rank 8")},
		{"none stored", true, false, nullptr},
		{"recovery fails", false, false, TEXT("failed 0")},
	};
	for (const FCase& Case : Cases)
	{
		Submit(300);
		Recorder->Events.Reset();
		Tower->SubmitScore(0, 650, FSocialChallengeScoreData());
		Social->Pump();
		Social->Submits.Last()->Answer(false);
		Social->Pump();
		// One pump is for the failure, the second for the player request it sets off.
		Social->Pump();
		ASSERT_FALSE(Social->PlayerRequests.IsEmpty()) << Case.Name;
		FSocialPlayerChallengeScore Player;
		// Player.Score holds 650 in all three cases, so where bHasScore is false a record of 650
		// would mean the flag was ignored; the 300 must stay.
		Player.bHasScore = Case.bServerHasScore;
		Player.Score = Row(8, 650, TEXT("me-1"));
		Social->PlayerRequests.Last()->Answer(Case.bRecoverySucceeds, Player);
		Social->Pump();
		EXPECT_EQ(Recorder->Events, Case.Event != nullptr ? TArray<FString>{Case.Event} : TArray<FString>()) << Case.Name;
		EXPECT_EQ(Submission().Score.Score, Case.bServerHasScore ? 650 : 300) << Case.Name << ": a failure keeps the earlier record";
		EXPECT_FALSE(Tower->IsSubmittingScore()) << Case.Name;
	}
}

TEST_F(FArcadeManagerTest, TheTowerHasOneBoardWhateverTheDay)
{
	// The 7 is there to show appending; the three offsets then add board 0 once each.
	TArray<int64> Ids{7};
	for (const int32 DayOffset : {0, -1, 3})
	{
		Tower->GetActiveIds(DayOffset, Ids);
	}
	EXPECT_EQ(Ids, (TArray<int64>{7, 0, 0, 0})) << "appended to what the array held";
}
