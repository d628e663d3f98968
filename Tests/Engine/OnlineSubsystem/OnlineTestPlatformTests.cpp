/*
 * Drives a host and a guest subsystem of one test platform through sessions, invitations and
 * parties, and checks when their completions arrive. A request returns true at once, and its
 * delegate runs in a later Pump, so each test issues requests, pumps, and then looks at what the
 * delegates recorded. Later steps need the results of earlier pumps, such as the created session
 * or the pending invitation. The last test checks the bounded call record by itself.
 */
#include "CoreMinimal.h"
#include "Online/OnlineTestPlatform.h"
#include "OnlineSubsystem.h"

#include <gtest/gtest.h>

TEST(OnlineTestPlatformTests, ACreateAJoinAndAnInviteReachThePeersInOrderOnTheNextPump)
{
	FOnlineTestPlatform Platform(TEXT("TestPlatform"));
	// The platform's name resolves to the host side; the guest is reached through Platform.
	ASSERT_EQ(IOnlineSubsystem::Get(TEXT("TestPlatform")), &Platform.Host());
	TSharedPtr<IOnlineSession> Host = Platform.Host().GetSessionInterface();
	TSharedPtr<IOnlineSession> Guest = Platform.Guest().GetSessionInterface();
	TArray<FString> Events;
	Host->AddOnCreateSessionCompleteDelegate_Handle(FOnCreateSessionCompleteDelegate::CreateLambda(
		[&](FName Name, bool bOk) { Events.Add(FString::Printf(TEXT("host created %s %d"), *Name.ToString(), bOk)); }));
	Guest->AddOnJoinSessionCompleteDelegate_Handle(FOnJoinSessionCompleteDelegate::CreateLambda(
		[&](FName, EOnJoinSessionCompleteResult::Type Result) { Events.Add(FString::Printf(TEXT("guest joined %d"), Result)); }));
	Guest->AddOnSessionInviteReceivedDelegate_Handle(FOnSessionInviteReceivedDelegate::CreateLambda(
		[&](const FUniqueNetId& To, const FUniqueNetId& From, const FString& AppId, const FOnlineSessionSearchResult& Invite) {
			Events.Add(FString::Printf(TEXT("guest invited by %s to %s"), *From.ToString(), *Invite.GetSessionIdStr()));
		}));
	Guest->AddOnSessionUserInviteAcceptedDelegate_Handle(FOnSessionUserInviteAcceptedDelegate::CreateLambda(
		[&](bool bOk, int32, FUniqueNetIdPtr, const FOnlineSessionSearchResult& Invite) { Events.Add(FString::Printf(TEXT("guest accepted %d"), bOk)); }));

	FOnlineSessionSettings Settings;
	Settings.NumPublicConnections = 2;
	ASSERT_TRUE(Host->CreateSession(0, NAME_GameSession, Settings));
	// CreateSession has only queued its completion, so nothing is recorded before the first pump.
	EXPECT_TRUE(Events.IsEmpty());
	Platform.Pump();
	// The id is read after the pump that finished the creation, and it goes into the invitation
	// text expected below.
	const FString SessionId = Host->GetNamedSession(NAME_GameSession)->GetSessionIdStr();
	// Sent in the same frame as the search, so the next pump delivers both the invitation and the
	// one search result.
	ASSERT_TRUE(Host->SendSessionInviteToFriend(0, NAME_GameSession, *Platform.Guest().GetUserId()));
	TSharedRef<FOnlineSessionSearch> Search = MakeShared<FOnlineSessionSearch>();
	ASSERT_TRUE(Guest->FindSessions(0, Search));
	Platform.Pump();
	ASSERT_EQ(Search->SearchResults.Num(), 1);
	ASSERT_TRUE(Guest->JoinSession(0, NAME_GameSession, Search->SearchResults[0]));
	ASSERT_TRUE(Platform.Guest().AcceptSessionInvite());
	EXPECT_FALSE(Platform.Guest().AcceptSessionInvite()) << "one invitation, accepted once";
	Platform.Pump();

	// The order follows the pumps: creation in the first, invitation in the second, join and
	// acceptance in the third. The last two keep the order of their calls.
	EXPECT_EQ(Events, TArray<FString>({TEXT("host created GameSession 1"), FString::Printf(TEXT("guest invited by TestPlatform-0 to %s"), *SessionId),
		TEXT("guest joined 0"), TEXT("guest accepted 1")}));
	// Of the 2 public places none is left after a single guest has joined, so the host takes up
	// one itself.
	EXPECT_EQ(Host->GetNamedSession(NAME_GameSession)->NumOpenPublicConnections, 0);
	FString Address;
	EXPECT_TRUE(Guest->GetResolvedConnectString(NAME_GameSession, Address, NAME_GamePort));
	EXPECT_EQ(Address, TEXT("127.0.0.1:7777"));
	EXPECT_FALSE(Platform.HasPendingCompletions());
}

TEST(OnlineTestPlatformTests, PartiesShareDataAndScriptedFailuresReachTheCompletion)
{
	FOnlineTestPlatform Platform(TEXT("TestPlatform"));
	TSharedPtr<IOnlinePartySystem> HostParty = Platform.Host().GetPartyInterface();
	TSharedPtr<IOnlinePartySystem> GuestParty = Platform.Guest().GetPartyInterface();
	const FUniqueNetIdRef HostUser = Platform.Host().GetUserId();
	const FUniqueNetIdRef GuestUser = Platform.Guest().GetUserId();

	TArray<ECreatePartyCompletionResult> Creates;
	auto RecordCreate = FOnCreatePartyComplete::CreateLambda([&](const FUniqueNetId&, const TSharedPtr<const FOnlinePartyId>&, ECreatePartyCompletionResult Result) { Creates.Add(Result); });
	// Scripts one failure only: of the two equal calls below, the first completes with
	// UnknownClientFailure and the second succeeds. Both calls still return true, because the
	// failure shows up in the completion.
	Platform.FailNext(TEXT("CreateParty"));
	ASSERT_TRUE(HostParty->CreateParty(*HostUser, IOnlinePartySystem::GetPrimaryPartyTypeId(), FPartyConfiguration(), RecordCreate));
	ASSERT_TRUE(HostParty->CreateParty(*HostUser, IOnlinePartySystem::GetPrimaryPartyTypeId(), FPartyConfiguration(), RecordCreate));
	Platform.Pump();
	EXPECT_EQ(Creates, TArray<ECreatePartyCompletionResult>({ECreatePartyCompletionResult::UnknownClientFailure, ECreatePartyCompletionResult::Succeeded}));
	// The failed creation left no party behind to confuse this lookup; the one found comes from
	// the second call.
	TSharedPtr<const FOnlineParty> Party = HostParty->GetParty(*HostUser, IOnlinePartySystem::GetPrimaryPartyTypeId());
	ASSERT_TRUE(Party.IsValid());

	ASSERT_TRUE(HostParty->SendInvitation(*HostUser, *Party->PartyId, FPartyInvitationRecipient(GuestUser)));
	Platform.Pump();
	TArray<IOnlinePartyJoinInfoConstRef> Invites;
	ASSERT_TRUE(GuestParty->GetPendingInvites(*GuestUser, Invites));
	ASSERT_EQ(Invites.Num(), 1);
	// Starts as a failure, so the check after the pump can pass only if the delegate ran and
	// reported success.
	EJoinPartyCompletionResult Joined = EJoinPartyCompletionResult::UnknownClientFailure;
	ASSERT_TRUE(GuestParty->JoinParty(*GuestUser, *Invites[0], FOnJoinPartyComplete::CreateLambda([&](const FUniqueNetId&, const FOnlinePartyId&, EJoinPartyCompletionResult Result) { Joined = Result; })));
	Platform.Pump();
	EXPECT_EQ(Joined, EJoinPartyCompletionResult::Succeeded);

	FString GuestSaw;
	GuestParty->AddOnPartyDataReceivedDelegate_Handle(FOnPartyDataReceivedDelegate::CreateLambda([&](const FUniqueNetId&, const FOnlinePartyId&, const FOnlinePartyData& Data) {
		FVariantData Value;
		Data.GetAttribute(TEXT("GameSessionId"), Value);
		Value.GetValue(GuestSaw);
	}));
	FOnlinePartyData Data;
	Data.SetAttribute(TEXT("GameSessionId"), FVariantData(TEXT("abc")));
	ASSERT_TRUE(HostParty->UpdatePartyData(*HostUser, *Party->PartyId, Data));
	Platform.Pump();
	EXPECT_EQ(GuestSaw, TEXT("abc"));
	// The scripted failure counts as a call too, hence 2.
	EXPECT_EQ(Platform.CountCalls(TEXT("CreateParty")), 2);
	EXPECT_EQ(Platform.Calls().Last().Name, TEXT("UpdatePartyData"));
}

TEST(OnlineTestPlatformTests, TheCallRecordKeepsItsBound)
{
	TRecordedCalls<int32> Calls(3);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		Calls.Add(Index);
	}
	// With a bound of 3, adding 0 to 4 pushes out the oldest entries, 0 and 1, which leaves 2, 3,
	// 4 and a drop count of 2.
	EXPECT_EQ(Calls.ToArray(), TArray<int32>({2, 3, 4}));
	EXPECT_EQ(Calls.GetNumDropped(), 2);
}
