// The party manager on the online test platform (and on the Null platform, which has no party
// interface): its requests and states, the data it publishes and what it takes from a peer's
// data, and the accepted invitation it keeps.
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialSessionManager.h"
#include "SocialPlatformTest.h"

#include <string>

namespace
{
	// Invitations built here name the guest as their sender, so one handed to the host's party
	// interface reads as coming from a peer.
	class FSocialPartyTest : public FSocialPlatformTest
	{
	protected:
		USocialPartyManager* Parties() const { return Social()->PartyManager; }
		FName Primary() const { return USocialPartyManager::NAME_PrimaryParty; }

		// The party the guest leads and the host is invited to.
		TSharedRef<const FOnlinePartyId> GuestParty(const TCHAR* Id)
		{
			return MakeShared<const FOnlinePartyId>(FString(Id));
		}
		IOnlinePartyJoinInfoConstRef InviteTo(const TCHAR* PartyId)
		{
			return MakeShared<const FOnlineTestJoinInfo>(GuestParty(PartyId), Guest().GetUserId(), Guest().GetSubsystemName().ToString());
		}
	};
}

// Requests are asynchronous: the state changes at the call, and the outcome is there after Run.
// With no party interface a create still ends Active and a leave still succeeds, but a join fails
// and its entry is removed.
TEST_F(FSocialPartyTest, WithoutAPartyInterfaceCreateAndLeaveSucceedAndJoinFails)
{
	// Set before Initialize, so that the manager is set up under the Null platform; the assertion
	// below confirms that it has no interface.
	USocialConfig::OnlineSubSystemName = FName(TEXT("Null"));
	Parties()->Initialize(Social());
	ASSERT_FALSE(Parties()->GetPartyInterface().IsValid());

	Parties()->CreateParty(Primary());
	EXPECT_EQ(Parties()->GetPartyState(Primary()), ESocialPartyState::Creating);
	Run();
	EXPECT_EQ(Parties()->GetPartyState(Primary()), ESocialPartyState::Active);

	bool bJoinFailed = false;
	// A join is filed under the invited party's own id, so its state is looked up as p-1 and not
	// under the primary party's name.
	Parties()->JoinParty(InviteTo(TEXT("p-1"))).OnFailure([&] { bJoinFailed = true; });
	EXPECT_EQ(Parties()->GetPartyState(FName(TEXT("p-1"))), ESocialPartyState::Joining);
	Run();
	EXPECT_TRUE(bJoinFailed);
	EXPECT_EQ(Parties()->GetPartyState(FName(TEXT("p-1"))), ESocialPartyState::DoesNotExist);

	bool bLeft = false;
	Parties()->LeaveParty(Primary()).OnSuccess([&](const FSocialLeavePartyResult&) { bLeft = true; });
	Run();
	EXPECT_TRUE(bLeft);
	// Zero entries also shows that the failed join left nothing behind beside the primary party.
	EXPECT_EQ(Parties()->GetPartyStates().Num(), 0);
}

// Runs create and leave twice, the second time with the platform's leave made to fail. The manager
// ends at DoesNotExist both times, so its state alone does not tell whether the platform still
// holds the party.
TEST_F(FSocialPartyTest, ACreatedPartyIsActiveAndALeaveShowsDestroyingUntilItEndsEvenWhenItFails)
{
	for (const bool bFail : {false, true})
	{
		Parties()->CreateParty(Primary());
		Run();
		ASSERT_EQ(Parties()->GetPartyState(Primary()), ESocialPartyState::Active);
		// Reads the latest recorded platform call, so a call added between the create and this
		// line would change what is checked.
		EXPECT_EQ(Platform->Calls().Last().Args.EndsWith(TEXT("max=2")), true);
		const TSharedPtr<const FOnlineParty> Party = HostParty().GetParty(*Host().GetUserId(), IOnlinePartySystem::GetPrimaryPartyTypeId());
		ASSERT_TRUE(Party.IsValid());
		EXPECT_EQ(Party->Config.JoinRequestAction, EJoinRequestAction::AutoApprove);
		EXPECT_TRUE(Party->Config.bShouldRemoveOnDisconnection);
		EXPECT_FALSE(Party->Config.bIsAcceptingMembers);
		if (bFail)
		{
			Platform->FailNext(TEXT("LeaveParty"));
		}
		// The name does not choose the party: the local user's party is left.
		Parties()->LeaveParty(Primary());
		EXPECT_EQ(Parties()->GetPartyState(Primary()), ESocialPartyState::Destroying);
		Run();
		EXPECT_EQ(Parties()->GetPartyState(Primary()), ESocialPartyState::DoesNotExist) << "failed: " << bFail;
		// The platform still has the party exactly when the leave failed, although the manager no
		// longer lists it.
		EXPECT_EQ(HostParty().GetParty(*Host().GetUserId(), IOnlinePartySystem::GetPrimaryPartyTypeId()).IsValid(), bFail);
		if (bFail)
		{
			// The party that outlived the failed leave is left once more; the manager accepts this
			// even though its own entry is already gone.
			Parties()->LeaveParty(NAME_None);
			Run();
		}
	}
}

// The test creates no party first: StartMatchmaking itself puts the primary entry into
// Matchmaking. A failure then sets it to Active, unlike a failed join, whose entry disappears.
TEST_F(FSocialPartyTest, MatchmakingThatFailsStillReturnsThePrimaryPartyToActive)
{
	bool bFailed = false;
	Parties()->StartMatchmaking(true, 1, 0).OnFailure([&] { bFailed = true; });
	EXPECT_EQ(Parties()->GetPartyState(Primary()), ESocialPartyState::Matchmaking);
	Run();
	EXPECT_TRUE(bFailed);
	EXPECT_EQ(Parties()->GetPartyState(Primary()), ESocialPartyState::Active);
}

TEST_F(FSocialPartyTest, TickPublishesOnlyWhenJoinabilityOrTheGameSessionChangesAndTheHostReadsItBack)
{
	Parties()->CreateParty(Primary());
	Social()->SessionManager->CreateSession(USocialSessionManager::NAME_PrimarySession);
	Run();
	// Counted after Run, so that updates sent while the party was being created stay out of the
	// comparison.
	const int32 Before = Platform->CountCalls(TEXT("UpdatePartyData"));
	Parties()->Tick(0.f);
	EXPECT_EQ(Platform->CountCalls(TEXT("UpdatePartyData")), Before) << "not joinable and no game session: the initial pair";

	Social()->SetActiveGameSession(USocialSessionManager::NAME_PrimarySession);
	// Two ticks but one update: the first publishes the new session, the second finds nothing
	// changed since.
	Parties()->Tick(0.f);
	Parties()->Tick(0.f);
	EXPECT_EQ(Platform->CountCalls(TEXT("UpdatePartyData")), Before + 1);
	// Lets the platform deliver the update before it is read back. The expected id comes from the
	// session interface, because the platform assigns it.
	Platform->Pump();
	const FString SessionId = HostSessions().GetNamedSession(USocialSessionManager::NAME_PrimarySession)->GetSessionIdStr();
	EXPECT_EQ(Parties()->GetGameSessionIdOf(Primary()), SessionId);
}

// Fires the party interface's data delegate directly, as if a peer had published. An id is kept
// when it is a string of id characters of at most 128; 129 characters, a number or an address with
// a port and options all leave it empty.
TEST_F(FSocialPartyTest, APeersGameSessionIdIsKeptOnlyAsAShortStringOfIdCharacters)
{
	const FOnlinePartyId PartyId(TEXT("STEAM-party-7"));
	// Party data is looked up by the party's id turned into a name, and the test joins no such
	// party beforehand.
	const FName Key(*PartyId.ToString());
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FOnlinePartyData&)> Fill;
		const TCHAR* Kept;
	};
	// An empty Kept means the stored id must be cleared. That includes data with no id in it, so
	// an update replaces the earlier id even when it does not mention one. A null Kept stands for
	// the 128-character id, which is built in the loop.
	const FCase Cases[] = {
		{TEXT("an id"), [](FOnlinePartyData& D) { D.SetAttribute(TEXT("GameSessionId"), FVariantData(TEXT("Host-session-3"))); }, TEXT("Host-session-3")},
		{TEXT("no id"), [](FOnlinePartyData& D) { D.SetAttribute(TEXT("JoinDisabled"), FVariantData(true)); }, TEXT("")},
		{TEXT("not a string"), [](FOnlinePartyData& D) { D.SetAttribute(TEXT("GameSessionId"), FVariantData(int32(3))); }, TEXT("")},
		{TEXT("not id characters"), [](FOnlinePartyData& D) { D.SetAttribute(TEXT("GameSessionId"), FVariantData(TEXT("127.0.0.1:7777?Listen"))); }, TEXT("")},
		{TEXT("too long"), [](FOnlinePartyData& D) { D.SetAttribute(TEXT("GameSessionId"), FVariantData(FString(std::string(129, 'a').c_str()))); }, TEXT("")},
		{TEXT("at the limit"), [](FOnlinePartyData& D) { D.SetAttribute(TEXT("GameSessionId"), FVariantData(FString(std::string(128, 'a').c_str()))); }, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		// Each case starts from a stored id, which a refused one must not leave behind.
		FOnlinePartyData Seed;
		Seed.SetAttribute(TEXT("GameSessionId"), FVariantData(TEXT("old")));
		HostParty().TriggerOnPartyDataReceivedDelegates(*Host().GetUserId(), PartyId, Seed);
		// Proves the seed was stored; otherwise an empty result below could pass without anything
		// having been cleared.
		ASSERT_EQ(Parties()->GetPartyGameSessionId(Key), TEXT("old"));
		FOnlinePartyData Data;
		Case.Fill(Data);
		HostParty().TriggerOnPartyDataReceivedDelegates(*Host().GetUserId(), PartyId, Data);
		const FString Expected = Case.Kept != nullptr ? FString(Case.Kept) : FString(std::string(128, 'a').c_str());
		EXPECT_EQ(Parties()->GetPartyGameSessionId(Key), Expected) << Case.Name;
	}
}

// ReceiveInvite fills the platform's list, and the accepted delegate makes the manager pick one
// entry by party id. ConsumePendingInvite hands that one over and empties the slot, so a second
// consumer finds nothing.
TEST_F(FSocialPartyTest, TheInvitationKeptIsTheOneAcceptedAndANewerAcceptanceReplacesIt)
{
	HostParty().ReceiveInvite(InviteTo(TEXT("party-a")));
	HostParty().ReceiveInvite(InviteTo(TEXT("party-b")));
	struct FCase
	{
		const TCHAR* Accepted;
		const TCHAR* Kept;
	};
	// The platform's list still holds both: the accepted one is kept, not merely the first; an
	// acceptance naming neither keeps the first.
	const FCase Cases[] = {{TEXT("party-b"), TEXT("party-b")}, {TEXT("party-x"), TEXT("party-a")}, {TEXT("party-a"), TEXT("party-a")}};
	for (const FCase& Case : Cases)
	{
		HostParty().TriggerOnPartyInviteAcceptedDelegates(*Host().GetUserId(), FOnlinePartyId(Case.Accepted), *Guest().GetUserId());
		ASSERT_TRUE(Parties()->HasPendingInvite());
		EXPECT_EQ(Parties()->ConsumePendingInvite()->GetPartyId()->ToString(), Case.Kept) << Case.Accepted;
		EXPECT_FALSE(Parties()->HasPendingInvite());
		// Lists both invitations again, so the next case can find either one whatever consuming
		// did to the platform's list.
		HostParty().ReceiveInvite(InviteTo(TEXT("party-a")));
		HostParty().ReceiveInvite(InviteTo(TEXT("party-b")));
	}

	// An invitation whose party id no party could have (it would name a state entry) is not kept.
	HostParty().ClearInvitations(*Host().GetUserId(), *Guest().GetUserId(), nullptr);
	// The guest's earlier invitations were cleared just above, so no other one can be kept in its
	// place.
	HostParty().ReceiveInvite(InviteTo(TEXT("party/../x")));
	HostParty().TriggerOnPartyInviteAcceptedDelegates(*Host().GetUserId(), FOnlinePartyId(TEXT("party/../x")), *Guest().GetUserId());
	EXPECT_FALSE(Parties()->HasPendingInvite());

	// Through the platform: the player accepts the last of two invitations, the one kept even
	// though it is not first; the platform clears it, and the next acceptance replaces it.
	HostParty().ClearInvitations(*Host().GetUserId(), *Guest().GetUserId(), nullptr);
	HostParty().ReceiveInvite(InviteTo(TEXT("party-a")));
	HostParty().ReceiveInvite(InviteTo(TEXT("party-b")));
	// The first acceptance takes party-b, the last listed, and the second takes party-a once
	// party-b is cleared. Nothing is consumed in between, so the second must overwrite the first
	// in the slot.
	ASSERT_TRUE(Host().AcceptPartyInvite());
	Platform->Pump();
	ASSERT_TRUE(Host().AcceptPartyInvite());
	Platform->Pump();
	ASSERT_TRUE(Parties()->HasPendingInvite());
	EXPECT_EQ(Parties()->ConsumePendingInvite()->GetPartyId()->ToString(), TEXT("party-a")) << "the newer acceptance, alone";
	EXPECT_EQ(Platform->CountCalls(TEXT("AcceptPartyInvite")), 2);

	// A connection for a waiting invitation that fails drops it unused.
	HostParty().ReceiveInvite(InviteTo(TEXT("party-c")));
	HostParty().TriggerOnPartyInviteAcceptedDelegates(*Host().GetUserId(), FOnlinePartyId(TEXT("party-c")), *Guest().GetUserId());
	ASSERT_TRUE(Parties()->HasPendingInvite());
	// The call goes to the social manager, yet it has to empty the party manager's slot as well.
	Social()->DiscardPendingInvites();
	EXPECT_FALSE(Parties()->HasPendingInvite());
}

// The last two rows separate the rule's halves: a waiting join counts while Offline but not once
// Online, whereas the two joining states count with no join waiting.
TEST_F(FSocialPartyTest, APartyJoinInProgressIsTheJoiningStatesOrAWaitingJoinOutsideOnline)
{
	struct FCase
	{
		ESocialMultiplayerState State;
		bool bPendingJoin;
		bool bInProgress;
	};
	const FCase Cases[] = {
		{ESocialMultiplayerState::Offline, false, false}, {ESocialMultiplayerState::JoiningParty, false, true},
		{ESocialMultiplayerState::WaitingForPartyData, false, true}, {ESocialMultiplayerState::Offline, true, true},
		{ESocialMultiplayerState::Online, true, false},
	};
	for (const FCase& Case : Cases)
	{
		Social()->SetMultiplayerState(Case.State);
		// Emptied after the state change, so that the list holds just what the case asks for, even
		// if entering the state added something.
		Social()->PendingPartyJoins.Reset();
		if (Case.bPendingJoin)
		{
			Social()->PendingPartyJoins.Add(InviteTo(TEXT("party-a")));
		}
		EXPECT_EQ(Social()->IsPartyJoinInProgress(), Case.bInProgress) << static_cast<int32>(Case.State) << " " << Case.bPendingJoin;
	}
}
