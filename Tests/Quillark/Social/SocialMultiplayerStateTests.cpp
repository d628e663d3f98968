// The co-op state machine on the online test platform: how a change runs and what observers
// see, the roads of hosting, losing the servers and giving up on party data, and retries.
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "Game/Social/SocialTweakables.h"
#include "SocialPlatformTest.h"

namespace
{
	using EState = ESocialMultiplayerState;

	// The observer and the saved retry time exist for state that outlives a single call:
	// broadcasts are gathered in Seen across ticks, and the retry tweakable is shared by all
	// tests, so whatever a test writes to it must be undone afterwards.
	class FSocialMultiplayerStateTest : public FSocialPlatformTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialPlatformTest::SetUp();
			SavedRetry = SocialTweakables::RetryTimeoutDuration.Get();
			Observer = NewObject<USocialStateObserver>();
			// The fixture is no UObject and holds the observer by a plain pointer, which the
			// garbage collector doesn't see. Without the root reference a collection during a test
			// could destroy it.
			Observer->AddToRoot();
			Observer->Watch(Social());
		}
		virtual void TearDown() override
		{
			// Tests write the tweakable through GetMutable, and the value would otherwise carry
			// over into the next test.
			SocialTweakables::RetryTimeoutDuration.GetMutable() = SavedRetry;
			Observer->RemoveFromRoot();
			FSocialPlatformTest::TearDown();
		}

		// Ticks the machine and delivers the platform's answers, Frames times.
		void Frames(int32 Count, float DeltaTime = 0.1f)
		{
			for (int32 Frame = 0; Frame < Count; ++Frame)
			{
				// The tick comes before the platform's answers, so a request made in a tick can be
				// answered in the same frame. FailFirstPartyCreation relies on this: one frame
				// both asks for the party and receives the failure.
				Social()->TickMultiplayerState(DeltaTime);
				Run(1);
			}
		}

		void GoOnlineAsHost()
		{
			Social()->SetConnected(true);
			Social()->SetFeaturesOn(true);
			Frames(8);
			ASSERT_EQ(Social()->GetMultiplayerState(), EState::Online);
			// Drops the broadcasts of the way up, so a test's expected list holds just the changes
			// it causes itself.
			Observer->Seen.Reset();
		}

		// Connects; the first party creation fails and the machine waits to retry.
		void FailFirstPartyCreation()
		{
			// The failure must be armed before connecting, because the very first frame already
			// asks for the party.
			Platform->FailNext(TEXT("CreateParty"));
			Social()->SetConnected(true);
			Social()->SetFeaturesOn(true);
			Frames(1);
			ASSERT_EQ(Social()->GetMultiplayerState(), EState::RetryTimeout);
			// The failed request counts as a call. A test that later expects 2 therefore means
			// this one plus a single retry.
			ASSERT_EQ(Platform->CountCalls(TEXT("CreateParty")), 1);
		}

		USocialStateObserver* Observer = nullptr;
		float SavedRetry = 0.0f;
	};
}

TEST_F(FSocialMultiplayerStateTest, AConnectedPlayerHostsItsOwnPartyAndSessionAndEveryBroadcastSeesTheState)
{
	Social()->SetConnected(true);
	Social()->SetFeaturesOn(true);
	Frames(8);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::Online);
	// Offline is the starting state and isn't broadcast. The list is exact, so the frames left
	// over after reaching Online must not cause another change.
	EXPECT_EQ(Observer->Seen, (TArray<EState>{EState::CreatingParty, EState::CreatingGameSession, EState::Online}));
	EXPECT_EQ(Social()->GetActiveParty(), USocialPartyManager::NAME_PrimaryParty);
	EXPECT_EQ(Social()->GetActiveGameSession(), USocialSessionManager::NAME_PrimarySession);
	EXPECT_TRUE(HostSessions().GetNamedSession(USocialSessionManager::NAME_PrimarySession) != nullptr);
	EXPECT_TRUE(Social()->IsStateSafeForJoin());
}

TEST_F(FSocialMultiplayerStateTest, AChangeIsRefusedForTheSameStateUnknownAndAStateThatWillNotBeEntered)
{
	struct FCase
	{
		const TCHAR* Name;
		EState Target;
	};
	const FCase Cases[] = {
		{TEXT("the current state"), EState::Offline},
		{TEXT("no handler"), EState::Unknown},
		{TEXT("no party join pending"), EState::JoiningParty},
	};
	// The cases can share one machine because a refusal leaves nothing behind: the state stays
	// Offline, nobody is told, and the previous state is still Unknown at the end.
	for (const FCase& Case : Cases)
	{
		EXPECT_FALSE(Social()->ChangeMultiplayerState(Case.Target)) << Case.Name;
		EXPECT_EQ(Social()->GetMultiplayerState(), EState::Offline) << Case.Name;
	}
	EXPECT_EQ(Observer->Seen.Num(), 0);
	EXPECT_EQ(Social()->GetPreviousMultiplayerState(), EState::Unknown);
}

TEST_F(FSocialMultiplayerStateTest, APassThroughStateBroadcastsTwiceForOneCallBothTimesInItsFinalState)
{
	GoOnlineAsHost();
	// Entering LeavingVoiceChat moves straight on to LeavingGameSession within this call. That
	// makes two changes and two broadcasts, but by the time either is seen the machine is already
	// in the second state. Only the previous state shows that LeavingVoiceChat was entered at all.
	EXPECT_TRUE(Social()->ChangeMultiplayerState(EState::LeavingVoiceChat));
	EXPECT_EQ(Observer->Seen, (TArray<EState>{EState::LeavingGameSession, EState::LeavingGameSession}));
	EXPECT_EQ(Social()->GetPreviousMultiplayerState(), EState::LeavingVoiceChat);
	EXPECT_FALSE(Social()->IsStateSafeForJoin());
}

TEST_F(FSocialMultiplayerStateTest, LosingTheServersEndsTheMatchAndTearsEverythingDownToOffline)
{
	GoOnlineAsHost();
	ASSERT_TRUE(Social()->ChangeMultiplayerState(EState::CreatingMatch));
	// No tick is needed here: the answer to the match creation alone brings the machine back to
	// Online.
	Run();
	ASSERT_EQ(Social()->GetActiveMatch(), TEXT("DummyMatchId"));
	ASSERT_EQ(Social()->GetMultiplayerState(), EState::Online);
	Observer->Seen.Reset();

	Social()->SetConnected(false);
	Frames(6);
	// LeavingGameSession appears twice because the way out passes through LeavingVoiceChat, whose
	// own broadcast already sees the state after it.
	EXPECT_EQ(Observer->Seen, (TArray<EState>{EState::EndingMatch, EState::LeavingGameSession, EState::LeavingGameSession, EState::LeavingParty, EState::Offline}));
	EXPECT_EQ(Social()->GetActiveMatch(), TEXT(""));
	// A match cut off by losing the servers is still queued for review; the active id is cleared,
	// but the match isn't forgotten.
	EXPECT_EQ(Social()->GetMatchReviewQueue(), (TArray<FString>{TEXT("DummyMatchId")}));
	EXPECT_EQ(Social()->GetActiveGameSession(), NAME_None);
	EXPECT_EQ(Social()->GetActiveParty(), NAME_None);
	// The platform's own session has to be gone too, not just the name the manager keeps for it.
	EXPECT_TRUE(HostSessions().GetNamedSession(USocialSessionManager::NAME_PrimarySession) == nullptr);
}

TEST_F(FSocialMultiplayerStateTest, AHostLostOnAClientLeavesAndHostsAgain)
{
	GoOnlineAsHost();
	// The servers stay connected here, so Offline is only a stop on the way and the machine hosts
	// again. No match was created, hence no EndingMatch in the list. Since the list ends at
	// Online, one notice leads to one round of leaving and hosting.
	Social()->SetGameDisconnectNotified(true);
	Frames(12);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::Online);
	EXPECT_EQ(Observer->Seen, (TArray<EState>{EState::LeavingGameSession, EState::LeavingGameSession, EState::LeavingParty, EState::Offline,
		EState::CreatingParty, EState::CreatingGameSession, EState::Online}));
}

TEST_F(FSocialMultiplayerStateTest, AFailedCreationWaitsTheRetryTimeThenTriesTheSameStepAgain)
{
	SocialTweakables::RetryTimeoutDuration.GetMutable() = 1.0f;
	FailFirstPartyCreation();
	// Three ticks of 0.25 s make 0.75 s, short of the 1.0 s wait. The fourth tick below reaches
	// exactly 1.0 s, and that is enough to retry.
	Frames(3, 0.25f);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::RetryTimeout);
	// Ticked without Run, so the platform's answer to the retry is still out and CreatingParty can
	// be observed.
	Social()->TickMultiplayerState(0.25f);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::CreatingParty);
	Frames(4);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::Online);
	EXPECT_EQ(Platform->CountCalls(TEXT("CreateParty")), 2);
}

TEST_F(FSocialMultiplayerStateTest, ARetryTimeOfZeroTriesAgainOnTheNextTick)
{
	SocialTweakables::RetryTimeoutDuration.GetMutable() = 0.0f;
	FailFirstPartyCreation();
	// Even a tick of zero length retries: an elapsed time equal to the limit counts as over, so 0
	// reaches 0.
	Social()->TickMultiplayerState(0.0f);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::CreatingParty);
	EXPECT_EQ(Social()->GetPreviousMultiplayerState(), EState::RetryTimeout);
}

TEST_F(FSocialMultiplayerStateTest, PartyDataThatNeverNamesASessionIsGivenUpJustAfterFifteenSeconds)
{
	Social()->SetConnected(true);
	// The state is set directly instead of being reached through a join. The servers are connected
	// first, so the exit checked below can't come from a lost connection.
	Social()->SetMultiplayerState(EState::WaitingForPartyData);
	Social()->SetActiveParty(FName(TEXT("p-9")));
	// Exactly 15.0 s still waits, unlike the retry wait, which ends when its limit is reached. The
	// next 0.01 s goes past the limit, and only then is the error asked for and the party left.
	Social()->TickMultiplayerState(15.0f);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::WaitingForPartyData);
	EXPECT_EQ(Social()->AskedNetworkErrors.Num(), 0);
	Social()->TickMultiplayerState(0.01f);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::LeavingParty);
	EXPECT_EQ(Social()->AskedNetworkErrors, (TArray<ESocialNetworkError>{ESocialNetworkError::PartyJoinFailed}));
}

TEST_F(FSocialMultiplayerStateTest, MatchmakingEndsInOnlineWithItsOutcomeWhateverThePlatformAnswers)
{
	GoOnlineAsHost();
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Prepare;
		// Whether the request gets as far as the platform. A host without a session fails before
		// that, yet must report its outcome in the same way.
		bool bAsked;
		bool bSuccess;
	};
	// Kept because the last case clears the active session; the end of each round puts it back.
	const FName Session = Social()->GetActiveGameSession();
	const FCase Cases[] = {
		{TEXT("matched"), [] {}, true, true},
		{TEXT("the platform finds nobody"), [&] { Platform->FailNext(TEXT("StartMatchmaking")); }, true, false},
		{TEXT("a host without a session"), [&] { Social()->SetActiveGameSession(NAME_None); }, false, false},
	};
	for (const FCase& Case : Cases)
	{
		Case.Prepare();
		// The platform's call count runs on over all cases, so each case compares against the
		// count from just before its own request.
		const int32 Asked = Platform->CountCalls(TEXT("StartMatchmaking"));
		Observer->Seen.Reset();
		Observer->MatchmakingOutcomes.Reset();
		// The returned task is valid even when matchmaking is bound to fail. Failure arrives
		// later, through the outcome broadcast.
		EXPECT_TRUE(Social()->StartMatchmaking(true, 1, 0).IsValid()) << Case.Name;
		Run();
		EXPECT_EQ(Platform->CountCalls(TEXT("StartMatchmaking")) - Asked, Case.bAsked ? 1 : 0) << Case.Name;
		EXPECT_EQ(Observer->Seen, (TArray<EState>{EState::Matchmaking, EState::Online})) << Case.Name;
		EXPECT_EQ(Observer->MatchmakingOutcomes, TArray<bool>({Case.bSuccess})) << Case.Name;
		Social()->SetActiveGameSession(Session);
	}
}

TEST_F(FSocialMultiplayerStateTest, MatchmakingOffersTheHostsSessionAndLooksForItsCounterpart)
{
	GoOnlineAsHost();
	Social()->SetAccountId(TEXT("acc-7"));
	// Both act counts are 2, which is advertised as ActComplete 2, while the account id set above
	// is offered as the voice channel.
	Social()->StartMatchmaking(true, 2, 2);
	Run();
	ASSERT_TRUE(HostSessions().LastMatchmakingSearch.IsValid());
	EXPECT_EQ(Platform->Calls().Last().Args, TEXT("1 ") + USocialPartyManager::NAME_PrimaryParty.ToString()) << "the local user, under the party's name";
	const FOnlineSessionSettings& Offered = HostSessions().LastMatchmakingSettings;
	EXPECT_EQ(Offered.NumPublicConnections, 2);
	EXPECT_EQ(Offered.NumPrivateConnectionsReserved, 2);
	EXPECT_TRUE(Offered.bShouldAdvertise && Offered.bAllowJoinInProgress && Offered.bAllowInvites && !Offered.bUsesPresence);
	EXPECT_EQ(Offered.Settings.FindRef(TEXT("ISHOST")).Data, FVariantData(1));
	EXPECT_EQ(Offered.Settings.FindRef(TEXT("ActComplete")).Data, FVariantData(2));
	EXPECT_EQ(Offered.Settings.FindRef(TEXT("RULESET")).Data, FVariantData(FString(TEXT("campaign_coop_v2"))));
	EXPECT_EQ(Offered.Settings.FindRef(TEXT("VoiceChannelId")).Data, FVariantData(FString(TEXT("acc-7"))));
	EXPECT_EQ(Offered.Settings.FindRef(TEXT("SESSIONNAME")).Data, FVariantData(Social()->GetActiveGameSession().ToString()));
	// The session name is part of the settings but is marked as not advertised, whereas the rule
	// set goes out through the service and the ping.
	EXPECT_EQ(Offered.GetAdvertisementType(TEXT("SESSIONNAME")), EOnlineDataAdvertisementType::DontAdvertise);
	EXPECT_EQ(Offered.GetAdvertisementType(TEXT("RULESET")), EOnlineDataAdvertisementType::ViaOnlineServiceAndPing);
	const FOnlineSessionSearch& Search = *HostSessions().LastMatchmakingSearch;
	EXPECT_EQ(Search.MaxSearchResults, 1);
	EXPECT_EQ(Search.QuerySettings.SearchParams.FindRef(TEXT("ISHOST")).ComparisonOp, EOnlineComparisonOp::NotEquals);
	EXPECT_EQ(Search.QuerySettings.SearchParams.FindRef(TEXT("ActComplete")).ComparisonOp, EOnlineComparisonOp::LessThanEquals);
	// The offer carries ISHOST 1 and the search demands a different value, so two hosts are never
	// paired with each other.
	EXPECT_FALSE(Search.QuerySettings.Matches(Offered.Settings)) << "a host's own offer is no host's match";

	// A joiner offers no session name.
	Social()->StartMatchmaking(false, 0, 0);
	Run();
	// The player still has an active session from hosting, so the name is left out because of the
	// false argument and not for want of a session.
	EXPECT_FALSE(HostSessions().LastMatchmakingSettings.Settings.Contains(TEXT("SESSIONNAME")));
	EXPECT_EQ(HostSessions().LastMatchmakingSettings.Settings.FindRef(TEXT("ISHOST")).Data, FVariantData(0));
}

TEST_F(FSocialMultiplayerStateTest, TheAdvertisedProgressCountsOnlyWhetherEachActIsComplete)
{
	// Each row holds the two act counts and the expected result. {0, 5, 0} shows that the second
	// act counts for nothing without the first, and {2, 2, 2} that finishing an act more than once
	// adds nothing to {1, 1, 2}.
	const int32 Cases[][3] = {{0, 5, 0}, {1, 0, 1}, {1, 1, 2}, {2, 2, 2}, {0, 0, 0}};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UCorvainSocialManager::MatchmakingActComplete(Case[0], Case[1]), Case[2]) << Case[0] << ", " << Case[1];
	}
}

TEST_F(FSocialMultiplayerStateTest, AbortingMatchmakingCancelsThePlatformsOnlyOnceItWasAskedAndReportsAFailure)
{
	GoOnlineAsHost();
	Social()->StartMatchmaking(false, 0, 0);
	// Nothing has run since the request, so it is still queued. The state returns to Online at
	// once, and the platform hears of neither the request nor the cancel.
	Social()->AbortMatchmaking();
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::Online);
	Run();
	EXPECT_EQ(Platform->CountCalls(TEXT("StartMatchmaking")), 0) << "cancelled while queued";
	EXPECT_EQ(Platform->CountCalls(TEXT("CancelMatchmaking")), 0);
	EXPECT_EQ(Observer->MatchmakingOutcomes, TArray<bool>({false}));

	Observer->MatchmakingOutcomes.Reset();
	Social()->StartMatchmaking(false, 0, 0);
	// Sends the queued request without delivering the answer, which opens the window where an
	// abort has to cancel on the platform as well.
	Social()->PollTasks(0.f);
	ASSERT_EQ(Platform->CountCalls(TEXT("StartMatchmaking")), 1);
	Social()->AbortMatchmaking();
	EXPECT_EQ(Platform->CountCalls(TEXT("CancelMatchmaking")), 1);
	Run();
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::Online);
	EXPECT_EQ(Observer->MatchmakingOutcomes, TArray<bool>({false})) << "a cancelled request reports a failure, even when the platform had matched";
}

TEST_F(FSocialMultiplayerStateTest, MatchCreationRetriesUpToTheMaximumThenOnceFromOnlineThenNeverAgain)
{
	// The fixture restores only the retry time, so this test saves and restores the maximum
	// itself.
	const int32 SavedMaximum = SocialTweakables::CreatingMatchMaxFailures.Get();
	SocialTweakables::RetryTimeoutDuration.GetMutable() = 0.0f;
	GoOnlineAsHost();
	// The counter goes down with each failed creation, so 100 minus what is left is the number of
	// attempts so far.
	Social()->MatchCreationsToFail = 100;

	SocialTweakables::CreatingMatchMaxFailures.GetMutable() = 5;
	ASSERT_TRUE(Social()->ChangeMultiplayerState(EState::CreatingMatch));
	// With no retry wait, twelve frames are more than five attempts need. A count that stays at 5
	// shows that the machine stopped by itself.
	Frames(12);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::Online);
	EXPECT_EQ(100 - Social()->MatchCreationsToFail, 5) << "four retries, the fifth failure goes to Online";
	// Reaching Online doesn't reset the failures. Five failures against a maximum of 5 still let
	// an attempt in, but its failure makes six, and six is refused.
	EXPECT_TRUE(Social()->ChangeMultiplayerState(EState::CreatingMatch)) << "the sixth attempt";
	Run();
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::Online);
	EXPECT_FALSE(Social()->ChangeMultiplayerState(EState::CreatingMatch)) << "refused after the sixth failure";

	// A negative maximum lifts the limit, so the six failures already counted no longer block the
	// change.
	SocialTweakables::CreatingMatchMaxFailures.GetMutable() = -1;
	EXPECT_TRUE(Social()->ChangeMultiplayerState(EState::CreatingMatch)) << "no limit";
	Frames(12);
	EXPECT_EQ(Social()->GetMultiplayerState(), EState::RetryTimeout) << "still retrying";
	// Six attempts came before, and the twelve frames must add at least one each.
	EXPECT_GE(100 - Social()->MatchCreationsToFail, 6 + 12);
	SocialTweakables::CreatingMatchMaxFailures.GetMutable() = SavedMaximum;
}
