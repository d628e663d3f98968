/*
 * Plays a host and a client subsystem against each other in one process, through IOnlineSession. A
 * request returns at once whether it was accepted, and its outcome comes later through a delegate
 * while the pair is pumped. The tests therefore register a delegate, make the request, pump, and
 * then check what was recorded. They cover a session's whole life, searches that time out or are
 * cancelled, and requests that are refused.
 */
#include "CoreMinimal.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "OnlineTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// One setting is advertised and one is not, so a search can check both that the map arrives and
// that the other stays with the host.
FOnlineSessionSettings TwoPlayerSettings()
{
	FOnlineSessionSettings Settings;
	Settings.NumPublicConnections = 2;
	Settings.bShouldAdvertise = true;
	Settings.Set(SETTING_MAPNAME, FString(TEXT("Arena")), EOnlineDataAdvertisementType::ViaOnlineService);
	Settings.Set(FName(TEXT("Secret")), FString(TEXT("kept")), EOnlineDataAdvertisementType::DontAdvertise);
	return Settings;
}

// Where another platform's session would be: valid, but nothing the LAN can reach.
class FForeignSessionInfo final : public FOnlineSessionInfo
{
public:
	virtual bool IsValid() const override { return true; }
	virtual const FUniqueNetId& GetSessionId() const override { return Id; }
	// Reads like an address, so a client that took the text at its word would resolve it instead
	// of refusing the session.
	virtual FString ToString() const override { return TEXT("10.0.0.1:7777"); }
	FUniqueNetId Id{TEXT("foreign")};
};

// Counts a notification's calls and keeps the last arguments.
struct FFindRecord
{
	int32 Calls = 0;
	bool bLastSuccess = false;
};

// The delegate keeps a reference to Record and its handle is dropped, so it stays bound: Record
// must outlive every pump that can end a search. Calls adds up over all searches of the interface,
// which is why later checks expect 2 and not 1.
FFindRecord& RecordFinds(IOnlineSession& Sessions, FFindRecord& Record)
{
	Sessions.AddOnFindSessionsCompleteDelegate_Handle(FOnFindSessionsCompleteDelegate::CreateLambda([&Record](bool bOk) {
		++Record.Calls;
		Record.bLastSuccess = bOk;
	}));
	return Record;
}
}

TEST(NullSessionTests, TwoSubsystemsHostFindJoinAndDestroyOverLoopback)
{
	FNullPair Pair;
	TSharedPtr<IOnlineSession> Host = Pair.Host.GetSessionInterface();
	TSharedPtr<IOnlineSession> Client = Pair.Client.GetSessionInterface();
	ASSERT_TRUE(Host && Client);

	// Each event holds the name and the result as 1 or 0, so one comparison with the list checks
	// the name, the success and that nothing came twice.
	TArray<FString> HostEvents;
	Host->AddOnCreateSessionCompleteDelegate_Handle(FOnCreateSessionCompleteDelegate::CreateLambda(
		[&](FName Name, bool bOk) { HostEvents.Add(FString::Printf(TEXT("create %s %d"), *Name.ToString(), bOk)); }));
	Host->AddOnDestroySessionCompleteDelegate_Handle(FOnDestroySessionCompleteDelegate::CreateLambda(
		[&](FName Name, bool bOk) { HostEvents.Add(FString::Printf(TEXT("destroy %s %d"), *Name.ToString(), bOk)); }));
	ASSERT_TRUE(Host->CreateSession(0, NAME_GameSession, TwoPlayerSettings()));
	EXPECT_TRUE(HostEvents.IsEmpty()) << "completions come on the next pump";
	Pair.Pump(1);
	EXPECT_EQ(HostEvents, TArray<FString>({TEXT("create GameSession 1")}));
	FString HostAddress;
	EXPECT_TRUE(Host->GetResolvedConnectString(NAME_GameSession, HostAddress, NAME_GamePort));
	EXPECT_EQ(HostAddress, TEXT("127.0.0.1:7777"));

	FFindRecord Finds;
	RecordFinds(*Client, Finds);
	TSharedRef<FOnlineSessionSearch> Search = MakeShared<FOnlineSessionSearch>();
	// Leaves room for more than one result, so finding exactly one shows that the host was listed
	// once and not that the list was full.
	Search->MaxSearchResults = 10;
	ASSERT_TRUE(Client->FindSessions(0, Search));
	ASSERT_TRUE(Pair.PumpUntil([&] { return Finds.Calls > 0; }));
	EXPECT_TRUE(Finds.bLastSuccess);
	ASSERT_EQ(Search->SearchResults.Num(), 1);
	// A reference into the search's own results. The second FindSessions below reuses the same
	// Search and empties them, so Found must not be used after that call.
	const FOnlineSessionSearchResult& Found = Search->SearchResults[0];
	EXPECT_TRUE(Found.IsValid());
	EXPECT_EQ(*Found.Session.OwningUserId, *Pair.Host.GetIdentityInterface()->GetUniquePlayerId(0));
	EXPECT_EQ(Found.Session.OwningUserName, Pair.Host.GetIdentityInterface()->GetPlayerNickname(0));
	EXPECT_EQ(Found.GetSessionIdStr(), Host->GetNamedSession(NAME_GameSession)->GetSessionIdStr());
	// One of the two slots is open, the other is taken on the host's side.
	EXPECT_EQ(Found.Session.NumOpenPublicConnections, 1);
	EXPECT_EQ(Found.Session.SessionSettings.NumPublicConnections, 2);
	FString Map;
	EXPECT_TRUE(Found.Session.SessionSettings.Get(SETTING_MAPNAME, Map) && Map == TEXT("Arena"));
	EXPECT_FALSE(Found.Session.SessionSettings.Settings.Contains(FName(TEXT("Secret"))));
	FString Address;
	EXPECT_TRUE(Client->GetResolvedConnectString(Found, NAME_GamePort, Address));
	EXPECT_EQ(Address, TEXT("127.0.0.1:7777"));
	// The port is asked for by name, and this session gives no address for the beacon port.
	EXPECT_FALSE(Client->GetResolvedConnectString(Found, NAME_BeaconPort, Address));

	TArray<EOnJoinSessionCompleteResult::Type> Joins;
	Client->AddOnJoinSessionCompleteDelegate_Handle(FOnJoinSessionCompleteDelegate::CreateLambda(
		[&](FName, EOnJoinSessionCompleteResult::Type Result) { Joins.Add(Result); }));
	// The client files the session under a name of its own, here the session's id, and not under
	// the name the host uses. The later lookup has to use the same name.
	const FName Joined(*Found.GetSessionIdStr());
	ASSERT_TRUE(Client->JoinSession(0, Joined, Found));
	Pair.Pump(1);
	EXPECT_EQ(Joins, TArray<EOnJoinSessionCompleteResult::Type>({EOnJoinSessionCompleteResult::Success}));
	// Cleared so that the address checked next must come from the joined session and not from the
	// search result above.
	Address.Empty();
	EXPECT_TRUE(Client->GetResolvedConnectString(Joined, Address, NAME_GamePort));
	EXPECT_EQ(Address, TEXT("127.0.0.1:7777"));

	// Adding bOk counts successful completions only. The delegate passed with the call and the one
	// registered on the interface must both run.
	int32 DestroyCompletions = 0;
	ASSERT_TRUE(Host->DestroySession(NAME_GameSession, FOnDestroySessionCompleteDelegate::CreateLambda([&](FName, bool bOk) { DestroyCompletions += bOk; })));
	Pair.Pump(1);
	EXPECT_EQ(DestroyCompletions, 1);
	EXPECT_EQ(HostEvents.Last(), TEXT("destroy GameSession 1"));
	EXPECT_EQ(Host->GetNamedSession(NAME_GameSession), nullptr);

	// The object still holds the result of the first search, so an empty list at the end shows
	// that a new search clears it and that the destroyed session is no longer answered for.
	ASSERT_TRUE(Client->FindSessions(0, Search));
	ASSERT_TRUE(Pair.PumpUntil([&] { return Finds.Calls > 1; }));
	EXPECT_TRUE(Finds.bLastSuccess);
	EXPECT_TRUE(Search->SearchResults.IsEmpty());
}

TEST(NullSessionTests, SearchesEndOnceAndLateAnswersAreDropped)
{
	FNullPair Pair;
	TSharedPtr<IOnlineSession> Client = Pair.Client.GetSessionInterface();
	FFindRecord Finds;
	RecordFinds(*Client, Finds);

	// No host: the search runs its second (20 frames) and ends once, successful and empty.
	TSharedRef<FOnlineSessionSearch> Search = MakeShared<FOnlineSessionSearch>();
	ASSERT_TRUE(Client->FindSessions(0, Search));
	EXPECT_FALSE(Client->FindSessions(0, Search)) << "one search at a time";
	// 19 frames are one short of the second, so nothing may be reported yet. The 40 after that go
	// well past the end, and the count must still stop at one.
	Pair.Pump(19);
	EXPECT_EQ(Finds.Calls, 0);
	Pair.Pump(40);
	EXPECT_EQ(Finds.Calls, 1);
	EXPECT_TRUE(Finds.bLastSuccess);
	EXPECT_EQ(Search->SearchState, EOnlineAsyncTaskState::Done);

	// A cancelled search ends once, failed, even with a host that answers after the cancel.
	ASSERT_TRUE(Pair.Host.GetSessionInterface()->CreateSession(0, NAME_GameSession, TwoPlayerSettings()));
	Pair.Pump(1);
	int32 Cancels = 0;
	Client->AddOnCancelFindSessionsCompleteDelegate_Handle(FOnCancelFindSessionsCompleteDelegate::CreateLambda([&](bool) { ++Cancels; }));
	ASSERT_TRUE(Client->FindSessions(0, Search));
	ASSERT_TRUE(Client->CancelFindSessions());
	EXPECT_FALSE(Client->CancelFindSessions());
	// 60 frames are three seconds, longer than the search would have run. Neither a late answer
	// nor the old time limit may add to the two completions: one from the first search, one from
	// the cancel.
	Pair.Pump(60);
	EXPECT_EQ(Cancels, 1);
	EXPECT_EQ(Finds.Calls, 2);
	EXPECT_FALSE(Finds.bLastSuccess);
	EXPECT_TRUE(Search->SearchResults.IsEmpty());
}

TEST(NullSessionTests, RequestsThatCannotBeServedFailAtOnce)
{
	FNullPair Pair;
	TSharedPtr<IOnlineSession> Host = Pair.Host.GetSessionInterface();
	TSharedPtr<IOnlineSession> Client = Pair.Client.GetSessionInterface();
	int32 Notifications = 0;
	Host->AddOnCreateSessionCompleteDelegate_Handle(FOnCreateSessionCompleteDelegate::CreateLambda([&](FName, bool) { ++Notifications; }));

	EXPECT_EQ(Pair.Host.GetIdentityInterface()->GetLoginStatus(1), ELoginStatus::NotLoggedIn);
	EXPECT_FALSE(Host->CreateSession(1, NAME_GameSession, TwoPlayerSettings())) << "user 1 is not logged in";
	EXPECT_FALSE(Client->FindSessions(1, MakeShared<FOnlineSessionSearch>()));
	ASSERT_TRUE(Host->CreateSession(0, NAME_GameSession, TwoPlayerSettings()));
	// The first create has not been pumped yet, so a name is taken from the moment the request is
	// accepted, not from its completion.
	EXPECT_FALSE(Host->CreateSession(0, NAME_GameSession, TwoPlayerSettings())) << "a live name";
	EXPECT_FALSE(Host->DestroySession(NAME_PartySession));
	EXPECT_FALSE(Host->StartSession(NAME_PartySession));
	EXPECT_FALSE(Host->SendSessionInviteToFriend(0, NAME_GameSession, FUniqueNetId(TEXT("friend"))));
	Pair.Pump(1);
	// Only the accepted create reports back; the two refused ones returned false and send no
	// notification.
	EXPECT_EQ(Notifications, 1);

	// A result with no session info, or another platform's, has no address and cannot be joined;
	// a joined name cannot be joined again.
	FOnlineSessionSearchResult NoInfo;
	// An owner and an open slot are filled in, so that the missing address is what stops the join.
	NoInfo.Session.OwningUserId = MakeShared<const FUniqueNetId>(TEXT("someone"));
	NoInfo.Session.NumOpenPublicConnections = 1;
	FOnlineSessionSearchResult Foreign = NoInfo;
	Foreign.Session.SessionInfo = MakeShared<FForeignSessionInfo>();
	TArray<EOnJoinSessionCompleteResult::Type> Joins;
	Client->AddOnJoinSessionCompleteDelegate_Handle(FOnJoinSessionCompleteDelegate::CreateLambda(
		[&](FName, EOnJoinSessionCompleteResult::Type Result) { Joins.Add(Result); }));
	for (const FOnlineSessionSearchResult* Unreachable : {&NoInfo, &Foreign})
	{
		// A failed lookup must leave the caller's string as it was.
		FString Address = TEXT("untouched");
		EXPECT_FALSE(Client->GetResolvedConnectString(*Unreachable, NAME_GamePort, Address));
		EXPECT_EQ(Address, TEXT("untouched"));
		Joins.Reset();
		// Unlike the refusals above, this join is accepted and fails through its delegate on the
		// next pump. The name must be free again afterwards, since the second pass of the loop
		// uses it too.
		ASSERT_TRUE(Client->JoinSession(0, TEXT("Unreachable"), *Unreachable));
		Pair.Pump(1);
		EXPECT_EQ(Joins, TArray<EOnJoinSessionCompleteResult::Type>({EOnJoinSessionCompleteResult::CouldNotRetrieveAddress}));
		EXPECT_EQ(Client->GetNamedSession(TEXT("Unreachable")), nullptr);
	}

	ASSERT_TRUE(Client->CreateSession(0, TEXT("Local"), FOnlineSessionSettings()));
	// The name belongs to the session created just before, so the join is refused by its return
	// value and not through the delegate.
	EXPECT_FALSE(Client->JoinSession(0, TEXT("Local"), NoInfo));
	EXPECT_EQ(Client->CreateSessionIdFromString(FString()), nullptr);
	EXPECT_EQ(Client->CreateSessionIdFromString(TEXT("abc"))->ToString(), TEXT("abc"));
}
