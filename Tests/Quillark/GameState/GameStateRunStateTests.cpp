/*
 * Takes the run through its states on the server and checks that the client follows, with the
 * events and analytics that belong to each change. After a change, most tests step the pair until
 * the client's value matches, then compare what both peers recorded. Both write into one analytics
 * recorder, so an end that each peer reports counts as two. Other tests cover what hangs on the
 * state: the statistics sent at the end, the lobby's ready check, and whether a daily challenge
 * keeps a player's statistics.
 */
#include "CorvainGameState.h"
#include "GameStateTestFixture.h"
#include "CorvainGameplayStatics.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"

namespace
{
using FRunStateTest = FGameStateCoopTest;

TEST_F(FRunStateTest, RunGoesThroughEveryStateOnBothPeersWithItsEvents)
{
	// One change made on the server and the state that both peers must then show. The name is
	// printed when a check fails.
	struct FStep
	{
		const TCHAR* Name;
		TFunction<void(ACorvainGameState&)> Change;
		EGameState Expected;
	};
	// The order matters, since each step starts from the state the one before it left. Game comes
	// up twice, the second time out of Restarting.
	const FStep Steps[] = {
		{TEXT("content opens the lobby"), [](ACorvainGameState& S) { S.SetCurrentGameState(EGameState::Lobby); }, EGameState::Lobby},
		{TEXT("the players go on"), [](ACorvainGameState& S) { S.NotifyGameStarting(); }, EGameState::Game},
		{TEXT("nobody is left alive"), [](ACorvainGameState& S) { S.TriggerGameOver(); }, EGameState::GameOver},
		{TEXT("a fast-boot restart"), [](ACorvainGameState& S) { S.SetCurrentGameState(EGameState::Restarting); }, EGameState::Restarting},
		{TEXT("the restarted run starts"), [](ACorvainGameState& S) { S.NotifyGameStarting(); }, EGameState::Game},
		{TEXT("the level is finished"), [](ACorvainGameState& S) { S.SetCurrentGameState(EGameState::LevelComplete); }, EGameState::LevelComplete},
	};
	// Grows by one entry a step and is compared whole, so a missing, doubled or misplaced event
	// fails. After the third step it holds Lobby, Game, GameOver.
	TArray<EGameState> Expected;
	for (const FStep& Step : Steps)
	{
		Step.Change(*Server());
		Expected.Add(Step.Expected);
		EXPECT_EQ(Server()->GetCurrentGameState(), Step.Expected) << Step.Name;
		// The client has to take in this state before the next change is made, or the two event
		// lists could not be compared entry by entry.
		EXPECT_TRUE(StepUntil([&] { return Client()->GetCurrentGameState() == Step.Expected; })) << Step.Name;
		EXPECT_EQ(Server()->StateEvents, Expected) << Step.Name;
		EXPECT_EQ(Client()->StateEvents, Expected) << Step.Name;
	}
	// Each machine reports the end of the run and of the level for its own local player.
	EXPECT_EQ(CountGameEnds(TEXT("game_over")), 2);
	EXPECT_EQ(CountGameEnds(TEXT("level_complete")), 2);
}

TEST_F(FRunStateTest, OnlyTheServerChangesTheRunStateAndOnlyToAnotherKnownState)
{
	Server()->SetCurrentGameState(EGameState::Game);
	ASSERT_TRUE(StepUntil([&] { return Client()->GetCurrentGameState() == EGameState::Game; }));

	// Four calls that must change nothing: two come from the client, one passes a value outside
	// the known states, and one repeats the current state.
	Client()->SetCurrentGameState(EGameState::GameOver);
	Client()->TriggerGameOver();
	Server()->SetCurrentGameState(static_cast<EGameState>(6));
	Server()->SetCurrentGameState(EGameState::Game);
	// Nothing is expected to happen, so there is no condition to wait for. The fixed steps give a
	// wrongly accepted change time to show on both peers.
	Step(10);

	EXPECT_EQ(Server()->GetCurrentGameState(), EGameState::Game);
	EXPECT_EQ(Client()->GetCurrentGameState(), EGameState::Game);
	EXPECT_EQ(Server()->StateEvents, TArray<EGameState>({EGameState::Game}));
	EXPECT_EQ(Client()->StateEvents, TArray<EGameState>({EGameState::Game}));
	EXPECT_EQ(CountGameEnds(TEXT("game_over")), 0);
}

TEST_F(FRunStateTest, GameOverTwiceEndsTheRunOnce)
{
	Server()->NotifyGameStarting();
	// Set only so that the check below can see game over clear it.
	Server()->SetResumedCycle(true);
	Server()->TriggerGameOver();
	Server()->TriggerGameOver();
	ASSERT_TRUE(StepUntil([&] { return Client()->GetCurrentGameState() == EGameState::GameOver; }));
	Step(5);

	EXPECT_FALSE(Server()->IsResumedCycle());
	EXPECT_EQ(Server()->StateEvents, TArray<EGameState>({EGameState::Game, EGameState::GameOver}));
	// One report from each peer. A second end of the run would push the count above 2.
	EXPECT_EQ(CountGameEnds(TEXT("game_over")), 2);
}

TEST_F(FRunStateTest, GameEndCarriesTheLocalPlayersStatisticsAndClearsTheSession)
{
	ACorvainPlayerState* Host = HostPC()->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(Host, nullptr);
	// Opens the analytics session, without which the last check could not show that the end of the
	// level clears it.
	Server()->StartPlayers(FTransform::Identity, false);
	ASSERT_FALSE(Analytics->GetSessionID().IsEmpty());
	Host->Stats.EnemiesKilled = 7;
	Host->Stats.RoomsExplored = {3, 1};
	Host->Stats.ArtefactsCollected = {FName(TEXT("Idol")), FName(TEXT("Skull"))};
	// Drops what starting the players recorded, so the end event is the single entry at index 0.
	Analytics->Events.Reset();

	// Called on the server alone, so one event is recorded, not one for each peer.
	Server()->PostLevelEndStats(TEXT("GAME_OVER"));

	ASSERT_EQ(Analytics->Events.Num(), 1);
	const TArray<FAnalyticsEventAttribute>& Attributes = Analytics->Events[0].Attributes;
	auto Find = [&](const TCHAR* Key) -> const FAnalyticsEventAttribute* {
		return Attributes.FindByPredicate([Key](const FAnalyticsEventAttribute& A) { return A.AttrName == Key; });
	};
	ASSERT_NE(Find(TEXT("bool:is_completed")), nullptr);
	EXPECT_FALSE(Find(TEXT("bool:is_completed"))->AttrValueBool);
	EXPECT_EQ(Find(TEXT("*int32:enemies_killed"))->AttrValueNumber, 7.0);
	// The rooms keep the order in which they were given and are not sorted.
	EXPECT_EQ(Find(TEXT("*int32[]:rooms_explored"))->AttrValueString, TEXT("3,1"));
	EXPECT_EQ(Find(TEXT("*string[]:artefacts_collected"))->AttrValueString, TEXT("Idol,Skull"));
	// An empty collection is still sent, as an empty string.
	EXPECT_EQ(Find(TEXT("*string[]:weapons_collected"))->AttrValueString, TEXT(""));
	// Position counts as well as name: CountGameEnds looks for the end reason at index 0 only.
	EXPECT_EQ(Attributes[0].AttrName, TEXT("end_reason"));
	EXPECT_EQ(Attributes[19].AttrName, TEXT("*int32:locked_doors_left"));
	EXPECT_TRUE(Analytics->GetSessionID().IsEmpty());
}
}

namespace
{
TEST_F(FRunStateTest, TheLobbyStartsTheGameWhenNobodyIsLeftWaiting)
{
	Server()->SetCurrentGameState(EGameState::Lobby);
	ACorvainPlayerState* Host = HostPC()->GetPlayerState<ACorvainPlayerState>();
	ACorvainPlayerState* Guest = ServerSidePC()->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(Host, nullptr);
	ASSERT_NE(Guest, nullptr);
	// Both players hold the lobby, and the host alone is ready at first. The flags are written
	// straight to the server's player states, so the game state looks at them only when
	// OnPlayerReadyAtLobby is called.
	Host->bWaitingForReady = Guest->bWaitingForReady = true;
	Host->bReadyToPlay = true;

	Server()->OnPlayerReadyAtLobby();
	Client()->OnPlayerReadyAtLobby();
	EXPECT_EQ(Server()->GetCurrentGameState(), EGameState::Lobby);

	Guest->bReadyToPlay = true;
	Server()->OnPlayerReadyAtLobby();
	EXPECT_EQ(Server()->GetCurrentGameState(), EGameState::Game);
}
}

namespace
{
// The host runs on the game's instance, so the game state can ask whether a daily challenge is on.
class FChallengeRunStateTest : public FGameStateCoopTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		FGameStateCoopTest::ConfigureNetPair(InOptions);
		// This instance creates the social manager in its Init, and Challenge() reaches the
		// challenge manager through it.
		InOptions.ServerGameInstanceClass = UGameStateTestGameInstance::StaticClass();
	}

	USocialChallengeManager* Challenge() const
	{
		return UCorvainSocialManager::Get(ServerWorld)->GetChallengeManager();
	}
};

TEST_F(FChallengeRunStateTest, ADailyChallengeKeepsThePlayersStatisticsThroughGameOverRestartAndLevelEnd)
{
	ACorvainPlayerState* Host = HostPC()->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(Host, nullptr);
	ASSERT_NE(UCorvainSocialManager::Get(ServerWorld), nullptr);
	const EGameState Ends[] = {EGameState::GameOver, EGameState::Restarting, EGameState::LevelComplete};
	for (const bool bChallenge : {true, false})
	{
		Challenge()->SetForcedChallengeMode(bChallenge);
		EXPECT_EQ(UCorvainGameplayStatics::IsChallengeMode(ServerWorld), bChallenge);
		for (const EGameState End : Ends)
		{
			// Each end is entered from Game, so it is a real change. The statistic is set after
			// that, which leaves the end state as the one thing that can clear it.
			Server()->SetCurrentGameState(EGameState::Game);
			Host->Stats.EnemiesKilled = 7;
			Server()->SetCurrentGameState(End);
			// With the challenge on, the 7 survives all three ends. With it off, each of them
			// resets it to 0.
			EXPECT_EQ(Host->Stats.EnemiesKilled, bChallenge ? 7 : 0) << "challenge " << bChallenge << ", state " << static_cast<int32>(End);
		}
	}
}
}
