// Received co-op session invitations on the session manager: who may invite, one stored record a
// host, the count of records not yet shown, declines, acceptances and the pending invite.
#include "Game/Social/SocialSessionManager.h"
#include "SocialPlatformTest.h"

namespace
{
	// Fixture whose tests play the platform themselves: they call the session manager's invitation
	// handlers directly, with friends and search results made here.
	class FSocialSessionInviteTest : public FSocialPlatformTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialPlatformTest::SetUp();
			Social()->bMultiplayerUnlocked = true;
			for (const TCHAR* Name : {TEXT("Second"), TEXT("Third")})
			{
				Friends().AddFriend(Id(Name), Name, true);
			}
			Friends().AddFriend(Id(TEXT("Elsewhere")), TEXT("Elsewhere"), false);
			// The read comes after all three friends are added, so the list it brings can hold
			// them before a test sends its first invitation.
			Friends().ReadFriendsList(0, TEXT("default"), FOnReadFriendsListComplete());
			Run(1);
		}

		FOnlineTestFriends& Friends() { return *Host().GetState().Friends; }
		USocialSessionManager* Sessions() const { return Social()->SessionManager; }
		// Each call makes a new object, so a friend added in SetUp and the sender of a later
		// invitation match by the text, here "Second-0", and not by address.
		static FUniqueNetIdRef Id(const FString& Name) { return MakeShared<const FUniqueNetId>(Name + TEXT("-0"), FName(TEXT("SocialTestHost"))); }
		FUniqueNetIdRef GuestId() { return Guest().GetUserId(); }

		// The search result of a session its owner hosts, as the platform brings it.
		static FOnlineSessionSearchResult SessionOf(const FUniqueNetIdRef& Owner, const FString& OwnerName, const FString& SessionId)
		{
			FOnlineSessionSearchResult Result;
			Result.Session.OwningUserId = Owner;
			Result.Session.OwningUserName = OwnerName;
			Result.Session.SessionInfo = MakeShared<FOnlineTestSessionInfo>(SessionId, TEXT("127.0.0.1:7777"));
			Result.PingInMs = 20;
			return Result;
		}

		void Receive(const FUniqueNetIdRef& From, const FOnlineSessionSearchResult& Result)
		{
			// The owner inside Result is independent of From, which lets a test send an invitation
			// that names somebody else's session.
			Sessions()->OnInviteReceived(*Host().GetUserId(), *From, TEXT("TestApp"), Result);
		}

		TArray<FString> StoredSessions() const
		{
			// Keeps the manager's storage order, so comparing the result also checks where each
			// record sits.
			TArray<FString> Ids;
			for (const FSocialSessionInviteRcd& Record : Sessions()->GetReceivedInvites())
			{
				Ids.Add(Record.SearchResult.GetSessionIdStr());
			}
			return Ids;
		}
	};
}

TEST_F(FSocialSessionInviteTest, OnlyAFriendInThisGameInvitingToItsOwnSessionIsStored)
{
	struct FCase
	{
		const TCHAR* Name;
		FUniqueNetIdRef From;
		FUniqueNetIdRef Owner;
		bool bUnlocked;
		bool bStored;
	};
	// Each refused case breaks one condition only. In the last one both the guest and "Second" are
	// friends in this game, so the refusal can only come from the sender not owning the session.
	const FCase Cases[] = {
		{TEXT("a friend in this game"), GuestId(), GuestId(), true, true},
		{TEXT("multiplayer not unlocked"), GuestId(), GuestId(), false, false},
		{TEXT("a friend playing something else"), Id(TEXT("Elsewhere")), Id(TEXT("Elsewhere")), true, false},
		{TEXT("no friend at all"), Id(TEXT("Stranger")), Id(TEXT("Stranger")), true, false},
		{TEXT("a friend naming another host's session"), GuestId(), Id(TEXT("Second")), true, false},
	};
	for (const FCase& Case : Cases)
	{
		Social()->bMultiplayerUnlocked = Case.bUnlocked;
		Receive(Case.From, SessionOf(Case.Owner, TEXT("Host"), TEXT("s-1")));
		EXPECT_EQ(Sessions()->HasReceivedInvite(), Case.bStored) << Case.Name;
		EXPECT_EQ(Sessions()->HasUnNotifiedInvite(), Case.bStored) << Case.Name;
		// Unlocked again before the clean-up, because a locked manager refuses an acceptance and
		// keeps its records.
		Social()->bMultiplayerUnlocked = true;
		// Accepting the session removes the record this case may have stored. The acceptance also
		// becomes the pending invite, which has to be consumed or the next case's acceptance would
		// be dropped.
		Sessions()->OnInviteAccepted(true, 0, nullptr, SessionOf(Case.Owner, TEXT("Host"), TEXT("s-1")));
		Sessions()->ConsumePendingInvite();
		ASSERT_FALSE(Sessions()->HasReceivedInvite()) << Case.Name;
	}
}

TEST_F(FSocialSessionInviteTest, ASecondInvitationFromTheSameHostRefreshesItsOneRecord)
{
	Receive(GuestId(), SessionOf(GuestId(), TEXT("Guest"), TEXT("old")));
	Receive(GuestId(), SessionOf(GuestId(), TEXT("Guest"), TEXT("new")));
	EXPECT_EQ(StoredSessions(), (TArray<FString>{TEXT("new")}));
	// The refreshed record still counts once: "old" and "new" share a host, so two invitations
	// leave a count of 1, and only the one from "Second" raises it to 2.
	EXPECT_EQ(Sessions()->GetUnNotifiedInviteCount(), 1);
	Receive(Id(TEXT("Second")), SessionOf(Id(TEXT("Second")), TEXT("Second"), TEXT("second")));
	EXPECT_EQ(Sessions()->GetUnNotifiedInviteCount(), 2);
	// Nothing can show here (no local player): the records stay not shown, to be tried again.
	Sessions()->NotifySessionInviteReceived();
	EXPECT_EQ(Sessions()->GetUnNotifiedInviteCount(), 2);
}

TEST_F(FSocialSessionInviteTest, DecliningTheFirstOfThreeMovesTheLastIntoItsPlaceAndUnknownSessionsAreIgnored)
{
	Receive(GuestId(), SessionOf(GuestId(), TEXT("Guest"), TEXT("a")));
	Receive(Id(TEXT("Second")), SessionOf(Id(TEXT("Second")), TEXT("Second"), TEXT("b")));
	Receive(Id(TEXT("Third")), SessionOf(Id(TEXT("Third")), TEXT("Third"), TEXT("c")));
	// Neither call may touch the records: the first rejects an id that none of them has, the
	// second names a stored session but carries no decision.
	Sessions()->HandleInviteAcceptDecideResult(EInviteDecideType::Reject, TEXT("nobody's"));
	Sessions()->HandleInviteAcceptDecideResult(EInviteDecideType::None, TEXT("a"));
	EXPECT_EQ(StoredSessions(), (TArray<FString>{TEXT("a"), TEXT("b"), TEXT("c")}));
	// The id matches without regard to case, so "A" removes "a". The last record fills the gap
	// instead of the others moving up: a, b, c becomes c, b. Code that holds an index into the
	// records must not expect their order to survive a removal.
	Sessions()->HandleInviteAcceptDecideResult(EInviteDecideType::Reject, TEXT("A"));
	EXPECT_EQ(StoredSessions(), (TArray<FString>{TEXT("c"), TEXT("b")}));
	EXPECT_EQ(Sessions()->GetUnNotifiedInviteCount(), 2);
	EXPECT_FALSE(Sessions()->HasPendingInvite());
}

TEST_F(FSocialSessionInviteTest, APlatformAcceptanceRemovesThatHostsRecordsAndTwoAcceptancesLeaveTheFirstToJoin)
{
	Receive(GuestId(), SessionOf(GuestId(), TEXT("Guest"), TEXT("a")));
	Receive(Id(TEXT("Second")), SessionOf(Id(TEXT("Second")), TEXT("Second"), TEXT("b")));
	// Accepted on the platform without ever being shown: the count follows the records.
	Sessions()->OnInviteAccepted(true, 0, GuestId(), SessionOf(GuestId(), TEXT("Guest"), TEXT("a")));
	EXPECT_EQ(StoredSessions(), (TArray<FString>{TEXT("b")}));
	EXPECT_EQ(Sessions()->GetUnNotifiedInviteCount(), 1);
	Sessions()->OnInviteAccepted(false, 0, GuestId(), SessionOf(Id(TEXT("Second")), TEXT("Second"), TEXT("b")));
	EXPECT_EQ(StoredSessions(), (TArray<FString>{TEXT("b")})) << "a failed acceptance changes nothing";
	// The user id passed is the guest's while the session belongs to "Second", and the record of
	// "Second" goes: removal follows the session, not the user argument. The record is removed
	// even though this acceptance does not become the pending one.
	Sessions()->OnInviteAccepted(true, 0, GuestId(), SessionOf(Id(TEXT("Second")), TEXT("Second"), TEXT("b")));
	EXPECT_EQ(Sessions()->GetUnNotifiedInviteCount(), 0);

	ASSERT_TRUE(Sessions()->HasPendingInvite());
	EXPECT_TRUE(Social()->HasPendingInvite());
	// Consuming hands out the invite and clears it in one step, so a second acceptance that had
	// been queued would show up in the next check.
	EXPECT_EQ(Sessions()->ConsumePendingInvite().SessionId, TEXT("a"));
	EXPECT_FALSE(Sessions()->HasPendingInvite()) << "the second acceptance is dropped";
}

TEST_F(FSocialSessionInviteTest, AnAcceptanceWhileMultiplayerIsLockedShowsTheErrorAndAddsNothing)
{
	Receive(GuestId(), SessionOf(GuestId(), TEXT("Guest"), TEXT("a")));
	Social()->bMultiplayerUnlocked = false;
	Sessions()->OnInviteAccepted(true, 0, GuestId(), SessionOf(GuestId(), TEXT("Guest"), TEXT("a")));
	EXPECT_FALSE(Sessions()->HasPendingInvite());
	// The record outlives the refused acceptance, so the invitation can still be answered later.
	EXPECT_EQ(StoredSessions(), (TArray<FString>{TEXT("a")}));
	EXPECT_EQ(Social()->AskedNetworkErrors, (TArray<ESocialNetworkError>{ESocialNetworkError::GameMultiplayerNotUnlocked}));
}
