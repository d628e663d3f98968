// The Steam stand-in between two in-process peers on their own loopback ports, time driven by hand.
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Interfaces/OnlineAchievementsInterface.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "LAN/LanBeacon.h"
#include "LAN/LanBeaconPacket.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "OnlinePartySteam.h"
#include "OnlineSessionSteam.h"
#include "OnlineSubsystemEpic.h"
#include "OnlineSubsystemSteam.h"
#include "SteamPeerPacket.h"
#include "SteamStandInApi.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
	// The first of Count consecutive loopback ports, free when probed.
	int32 FreePortRange(int32 Count)
	{
		// The port a search beacon gets becomes the candidate start of the range. If one port of
		// the range turns out to be taken, the whole range is given up and the next of the 32
		// attempts begins with a new probe.
		for (int32 Attempt = 0; Attempt < 32; ++Attempt)
		{
			FLanBeacon Probe;
			if (!Probe.InitSearch())
			{
				// Zero is the failure value, here and after the last attempt. SetUp asserts that
				// neither range is zero, so no test body runs without its ports.
				return 0;
			}
			const int32 First = Probe.GetBoundPort();
			// Close before the scan, because the scan starts by hosting on this same port.
			Probe.Close();
			// The range must end below the top of the port space. With a Count of 4, a First of
			// 65530 passes (65534 < 65535) and a First of 65531 does not, which leads to another
			// attempt.
			bool bFree = First + Count < 65535;
			for (int32 Port = First; bFree && Port < First + Count; ++Port)
			{
				// Taken lives for one pass of the loop, so no more than one port of the range is
				// held at a time, and none by these beacons once the range is returned.
				FLanBeacon Taken;
				bFree = Taken.InitHost(Port, 1);
			}
			if (bFree)
			{
				return First;
			}
		}
		return 0;
	}

	class FSteamStandInTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// mkdtemp writes the generated name over the X characters in place, so this has to be
			// a writable array and not a pointer to a literal.
			char Template[] = "/tmp/quillark-steam-XXXXXX";
			// A fatal failure in SetUp makes gtest skip the test body.
			ASSERT_NE(mkdtemp(Template), nullptr);
			Root = Template;
			BeaconPort = FreePortRange(4);
			LanPort = FreePortRange(4);
			ASSERT_NE(BeaconPort, 0);
			ASSERT_NE(LanPort, 0);
		}

		virtual void TearDown() override
		{
			// The peers are destroyed first, since each was given a directory under Root. Only
			// then is the tree deleted.
			Peers.Empty();
			IFileManager::Get().DeleteDirectory(*Root, false, true);
		}

		// The directory comes from the persona alone. Two peers made one after the other with the
		// same persona therefore share their files, which is how the restart tests bring a user
		// back. All peers get the same beacon range of four ports, and no test keeps more than
		// three peers alive at once.
		FSteamStandInClient::FOptions OptionsFor(const FString& Persona, uint32 AppId = 1, uint32 PrivilegeResult = 0) const
		{
			FSteamStandInClient::FOptions Options;
			Options.Persona = Persona;
			Options.AppId = AppId;
			Options.BeaconPort = BeaconPort;
			Options.BeaconPortCount = 4;
			Options.Directory = FPaths::Combine(Root, Persona);
			Options.PrivilegeResult = PrivilegeResult;
			return Options;
		}

		// Starts a peer that the fixture owns. The returned reference stays good while more peers
		// are added, because the array holds pointers and only those move when it grows. It ends
		// with RemovePeer or TearDown.
		FOnlineSubsystemSteam& AddPeer(const FSteamStandInClient::FOptions& Options)
		{
			TUniquePtr<FOnlineSubsystemSteam>& Peer = Peers.Add_GetRef(MakeUnique<FOnlineSubsystemSteam>(Options));
			// An ASSERT macro returns without a value, so it cannot be used in a function that
			// returns a reference. A failed start is reported and the test goes on.
			EXPECT_TRUE(Peer->Start());
			Peer->GetSteamSessions().SetLanBeaconPorts(LanPort, 4);
			Peer->GetSteamSessions().SetGamePortSource([] { return 7777; });
			return *Peer;
		}

		// Finds the peer by address and destroys it, which is how a test makes a player quit. The
		// caller's reference dangles afterwards and must not be used again.
		void RemovePeer(FOnlineSubsystemSteam& Peer)
		{
			Peers.RemoveAll([&Peer](const TUniquePtr<FOnlineSubsystemSteam>& Candidate) { return Candidate.Get() == &Peer; });
		}

		// Frames of every peer, Seconds of frame time in all.
		void Run(float Seconds, float DeltaSeconds = 0.1f)
		{
			// The small tolerance keeps the rounding of the summed float steps from adding a
			// frame. Run(0.3f) gives three frames, at 0, 0.1 and 0.2, and Run(Frame, Frame) gives
			// exactly one.
			for (float Time = 0.f; Time < Seconds - 1e-4f; Time += DeltaSeconds)
			{
				// Peers tick in the order they were added, so within a frame an earlier peer acts
				// before a later one. Tests that depend on another order call Tick themselves.
				for (TUniquePtr<FOnlineSubsystemSteam>& Peer : Peers)
				{
					Peer->Tick(DeltaSeconds);
				}
			}
		}

		// Asks for the list, pumps the peer once and then copies the list out. The tick has zero
		// length, so looking at the friends moves no timeout forward, but it is still a tick and
		// the peer does its work in it.
		TArray<TSharedRef<FOnlineFriend>> FriendsOf(FOnlineSubsystemSteam& Peer)
		{
			TArray<TSharedRef<FOnlineFriend>> Friends;
			EXPECT_TRUE(Peer.GetFriendsInterface()->ReadFriendsList(0, TEXT("default")));
			Peer.Tick(0.f);
			EXPECT_TRUE(Peer.GetFriendsInterface()->GetFriendsList(0, TEXT("default"), Friends));
			return Friends;
		}

		// ToSharedRef requires a valid pointer, so this may be called only while the peer has a
		// user id.
		static FUniqueNetIdRef IdOf(FOnlineSubsystemSteam& Peer) { return Peer.GetIdentityInterface()->GetUniquePlayerId(0).ToSharedRef(); }

		FString Root;
		int32 BeaconPort = 0;
		int32 LanPort = 0;
		// Owns the subsystems. The tests hold plain references into it.
		TArray<TUniquePtr<FOnlineSubsystemSteam>> Peers;
	};
}

TEST_F(FSteamStandInTest, FriendsComeWithinAPresencePeriodAndGoTenSecondsAfterTheyWentQuiet)
{
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob")));
	// Carol runs under app id 2 while the other two have 1. She must be listed as a friend and as
	// online, but not as playing this game.
	FOnlineSubsystemSteam& Carol = AddPeer(OptionsFor(TEXT("Carol"), 2));
	Run(FSteamStandInClient::PresencePeriod + 0.2f);

	const TArray<TSharedRef<FOnlineFriend>> Friends = FriendsOf(Alice);
	ASSERT_EQ(Friends.Num(), 2);
	for (const TSharedRef<FOnlineFriend>& Friend : Friends)
	{
		const bool bBob = Friend->GetDisplayName() == TEXT("Bob");
		EXPECT_TRUE(bBob || Friend->GetDisplayName() == TEXT("Carol"));
		EXPECT_TRUE(Friend->GetPresence().bIsOnline);
		EXPECT_EQ(Friend->GetPresence().bIsPlayingThisGame, bBob) << "another app id is online, not in this game";
		EXPECT_EQ(*Friend->GetUserId(), *IdOf(bBob ? Bob : Carol));
		EXPECT_EQ(Alice.GetIdentityInterface()->GetPlayerNickname(*Friend->GetUserId()), Friend->GetDisplayName());
	}

	// Bob quits: gone from the list once ten seconds passed without him, not before.
	RemovePeer(Bob);
	// Bob's last presence may be up to one PresencePeriod old when he is removed. Waiting the
	// timeout less that period and half a second leaves its age at about FriendTimeout - 0.5 at
	// the most, so he must still be listed.
	Run(FSteamStandInClient::FriendTimeout - FSteamStandInClient::PresencePeriod - 0.5f);
	EXPECT_EQ(FriendsOf(Alice).Num(), 2);
	// Both waits add up to FriendTimeout + 0.5 seconds since Bob was removed, so even a presence
	// sent in his very last frame has expired by now.
	Run(FSteamStandInClient::PresencePeriod + 1.f);
	const TArray<TSharedRef<FOnlineFriend>> After = FriendsOf(Alice);
	// Carol has been running all along, so her presences keep her on the list. This shows that the
	// expiry is counted for each friend and does not clear the whole list.
	ASSERT_EQ(After.Num(), 1);
	EXPECT_EQ(After[0]->GetDisplayName(), TEXT("Carol"));
	EXPECT_EQ(FriendsOf(Carol).Num(), 1);
}

TEST_F(FSteamStandInTest, APresenceChangingEveryFrameLeavesTheFriendRoomForInvitations)
{
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob")));
	// Lets the two hear of each other first, so that the invitation at the end can only be lost to
	// the rate limit and not because its sender is unknown.
	Run(0.3f);
	int32 Invites = 0;
	Bob.GetSessionInterface()->AddOnSessionInviteReceivedDelegate_Handle(FOnSessionInviteReceivedDelegate::CreateLambda(
		[&Invites](const FUniqueNetId&, const FUniqueNetId&, const FString&, const FOnlineSessionSearchResult&) { ++Invites; }));
	// Two seconds of frames at 60 a second, each with another presence, then an invitation.
	const float Frame = 1.f / 60.f;
	for (int32 Index = 0; Index < 120; ++Index)
	{
		// Alternating two values makes every frame a real change. A sender that only skipped equal
		// values would still send 60 presences a second here.
		Alice.GetClient().SetRichPresence(TEXT("GameplayType"), Index % 2 == 0 ? TEXT("InCombat") : TEXT("Exploring"));
		Run(Frame, Frame);
	}
	// The invitation goes through the client directly, so no session named S1 has to exist on
	// Alice's side.
	EXPECT_TRUE(Alice.GetClient().SendSessionInvite(Bob.GetClient().GetSteamId(), TEXT("S1"), 7777));
	Run(0.2f, Frame);
	EXPECT_EQ(Invites, 1);
	// Zero drops at the receiver show that the limiting happens where presences are sent. If Alice
	// sent one for each change, Bob would have to drop packets, and the invitation could be among
	// them.
	EXPECT_EQ(Bob.GetClient().GetDropped(SteamPeer::EError::RateLimited), 0);
	TArray<TSharedRef<FOnlineFriend>> Friends = FriendsOf(Bob);
	ASSERT_EQ(Friends.Num(), 1);
	FString Value;
	EXPECT_TRUE(Friends[0]->GetUserAttribute(TEXT("GameplayType"), Value)) << "the changes still arrive, a few a second";
}

TEST_F(FSteamStandInTest, AFriendInvitedTheMomentItIsHeardOfTakesTheInvitation)
{
	// Alice's first presence goes out before Bob listens; she invites him as soon as she hears him.
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	// This tick happens while Bob does not exist yet, so he misses whatever Alice sends in it.
	Alice.Tick(0.1f);
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob")));
	int32 Invites = 0;
	Bob.GetSessionInterface()->AddOnSessionInviteReceivedDelegate_Handle(FOnSessionInviteReceivedDelegate::CreateLambda(
		[&Invites](const FUniqueNetId&, const FUniqueNetId&, const FString&, const FOnlineSessionSearchResult&) { ++Invites; }));
	// The order of these ticks is the test: Bob announces himself, then Alice hears him. Run would
	// tick Alice before Bob, and she would not hear him until the next frame.
	Bob.Tick(0.1f);
	Alice.Tick(0.1f);
	ASSERT_EQ(FriendsOf(Alice).Num(), 1);
	EXPECT_TRUE(Alice.GetClient().SendSessionInvite(Bob.GetClient().GetSteamId(), TEXT("S1"), 7777));
	Bob.Tick(0.1f);
	EXPECT_EQ(Invites, 1);
	// Bob takes invitations only from friends he has heard. A count of zero means that Alice's
	// presence reached him ahead of her invitation, although she had announced herself before he
	// was listening.
	EXPECT_EQ(Bob.GetClient().GetDropped(SteamPeer::EError::NotAFriend), 0);
}

TEST_F(FSteamStandInTest, RichPresenceAndPresencePropertiesReachTheFriend)
{
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob")));
	// The Steam API functions are global while this process holds two clients. SetActive chooses
	// the one they act for, and without it the calls below would not be tied to Alice.
	FSteamStandInClient::SetActive(&Alice.GetClient());
	ISteamFriends* SteamFriends = static_cast<ISteamFriends*>(SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), STEAMFRIENDS_INTERFACE_VERSION));
	ASSERT_NE(SteamFriends, nullptr);
	// The interface is looked up by its exact version string, and any other version gives null
	// instead of a near match.
	EXPECT_EQ(SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), "SteamFriends016"), nullptr);
	EXPECT_TRUE(SteamFriends->SetRichPresence("steam_display", "#InTheArena"));
	// A control character in a key is refused when it is set. The packet reader refuses control
	// characters as well, so such a key could not travel to a friend.
	EXPECT_FALSE(SteamFriends->SetRichPresence("bad\nkey", "x"));
	FOnlineUserPresenceStatus Status;
	Status.State = EOnlinePresenceState::Online;
	Status.StatusStr = TEXT("Fighting");
	// One property is an integer and the other a string, to check below that a property keeps its
	// type and its value on the way to the friend.
	Status.Properties.Add(TEXT("MPRank"), FVariantData(7));
	Status.Properties.Add(TEXT("AccountId"), FVariantData(FString(TEXT("acc-42"))));
	bool bPresenceDone = false;
	Alice.GetPresenceInterface()->SetPresence(*IdOf(Alice), Status, FOnPresenceTaskCompleteDelegate::CreateLambda([&](const FUniqueNetId&, bool bOk) { bPresenceDone = bOk; }));
	Run(0.3f);
	EXPECT_TRUE(bPresenceDone);

	TArray<TSharedRef<FOnlineFriend>> Friends = FriendsOf(Bob);
	ASSERT_EQ(Friends.Num(), 1);
	const FOnlineUserPresence& Seen = Friends[0]->GetPresence();
	EXPECT_EQ(Seen.Status.StatusStr, TEXT("Fighting"));
	const FVariantData* Rank = Seen.Status.Properties.Find(TEXT("MPRank"));
	ASSERT_NE(Rank, nullptr);
	int32 RankValue = 0;
	// The type is checked as well as the value: a rank that arrived as the string 7 would print
	// the same but fail here.
	EXPECT_EQ(Rank->GetType(), EOnlineKeyValuePairDataType::Int32);
	Rank->GetValue(RankValue);
	EXPECT_EQ(RankValue, 7);
	FString Value;
	// GetUserAttribute answers for presence properties such as AccountId and also for rich
	// presence keys such as steam_display, though the two were set through different interfaces.
	EXPECT_TRUE(Friends[0]->GetUserAttribute(TEXT("AccountId"), Value));
	EXPECT_EQ(Value, TEXT("acc-42"));
	EXPECT_TRUE(Friends[0]->GetUserAttribute(TEXT("steam_display"), Value));
	EXPECT_EQ(Value, TEXT("#InTheArena"));

	// Clearing affects the keys set through SetRichPresence only. The status text came from
	// SetPresence and must still be there after the next presence arrives.
	SteamFriends->ClearRichPresence();
	Run(0.3f);
	// The list is read anew to see the change. Seen refers into a friend of the earlier list,
	// which this assignment may release, so it must not be used from here on.
	Friends = FriendsOf(Bob);
	ASSERT_EQ(Friends.Num(), 1);
	EXPECT_FALSE(Friends[0]->GetUserAttribute(TEXT("steam_display"), Value));
	EXPECT_EQ(Friends[0]->GetPresence().Status.StatusStr, TEXT("Fighting"));
}

TEST_F(FSteamStandInTest, AnInvitationComesFromAFriendWithAppIdSteamAndIsAcceptedInTheOverlay)
{
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob")));
	Run(0.3f);
	FOnlineSessionSettings Settings;
	Settings.NumPublicConnections = 2;
	Settings.bShouldAdvertise = true;
	Settings.bAllowInvites = true;
	ASSERT_TRUE(Alice.GetSessionInterface()->CreateSession(0, NAME_GameSession, Settings));
	// Gives the session time to be set up before invitations name it.
	Run(0.2f);

	TArray<FString> AppIds;
	TArray<FOnlineSessionSearchResult> Received;
	Bob.GetSessionInterface()->AddOnSessionInviteReceivedDelegate_Handle(FOnSessionInviteReceivedDelegate::CreateLambda(
		[&](const FUniqueNetId& UserId, const FUniqueNetId& FromId, const FString& AppId, const FOnlineSessionSearchResult& Result) {
			EXPECT_EQ(UserId, *IdOf(Bob));
			EXPECT_EQ(FromId, *IdOf(Alice));
			AppIds.Add(AppId);
			Received.Add(Result);
		}));
	TArray<FOnlineSessionSearchResult> Accepted;
	Bob.GetSessionInterface()->AddOnSessionUserInviteAcceptedDelegate_Handle(FOnSessionUserInviteAcceptedDelegate::CreateLambda(
		[&](bool bOk, int32, FUniqueNetIdPtr, const FOnlineSessionSearchResult& Result) {
			EXPECT_TRUE(bOk);
			Accepted.Add(Result);
		}));

	// A burst of eight in one second: five arrive, the rest are dropped.
	for (int32 Index = 0; Index < 8; ++Index)
	{
		// Each of the eight calls succeeds for Alice, because the limit is applied by the
		// receiver. Bob takes the first five within the second and counts the other 8 - 5 = 3 as
		// RateLimited.
		EXPECT_TRUE(Alice.GetSessionInterface()->SendSessionInviteToFriend(0, NAME_GameSession, *IdOf(Bob)));
	}
	// A session name that Alice does not have is refused at once on her side and sends nothing, so
	// it does not show up in Bob's counts.
	EXPECT_FALSE(Alice.GetSessionInterface()->SendSessionInviteToFriend(0, TEXT("NoSuchSession"), *IdOf(Bob)));
	Run(0.2f);
	ASSERT_EQ(Received.Num(), FSteamStandInClient::MaxInvitesPerSecondPerPeer);
	EXPECT_EQ(Bob.GetClient().GetDropped(SteamPeer::EError::RateLimited), 3);
	EXPECT_EQ(AppIds[0], TEXT("Steam"));
	FString Address;
	ASSERT_TRUE(Bob.GetSessionInterface()->GetResolvedConnectString(Received[0], NAME_GamePort, Address));
	EXPECT_EQ(Address, TEXT("127.0.0.1:7777"));

	// The accepted event has fired by the time AcceptInvite returns, which is why no frames are
	// run before Accepted is checked.
	EXPECT_TRUE(Bob.GetSteamSessions().AcceptInvite(0));
	ASSERT_EQ(Accepted.Num(), 1);
	EXPECT_EQ(Accepted[0].GetSessionIdStr(), Received[0].GetSessionIdStr());
	// Indices count from zero, so MaxPendingInvites is the first one that can never name a waiting
	// invitation.
	EXPECT_FALSE(Bob.GetSteamSessions().AcceptInvite(FOnlineSessionSteam::MaxPendingInvites));

	// A stranger's invitation (a client never heard as a friend) is dropped.
	FLanBeacon Stranger;
	ASSERT_TRUE(Stranger.InitSearch());
	SteamPeer::FSessionInvite Forged;
	// No presence with this id was ever sent, so Bob cannot have it among his friends.
	Forged.FromId = 1234;
	Forged.ToId = Bob.GetClient().GetSteamId();
	Forged.SessionId = TEXT("FORGED");
	Forged.GamePort = 9999;
	TArray<uint8> Packet;
	ASSERT_TRUE(SteamPeer::WriteInvite(Forged, Packet));
	// Sent straight to the port Bob's client is bound to, from a socket that belongs to no peer.
	Stranger.SendTo(Packet.GetData(), Packet.Num(), LanBeacon::LoopbackIp, Bob.GetClient().GetBeaconPort());
	Run(0.2f);
	EXPECT_EQ(Received.Num(), FSteamStandInClient::MaxInvitesPerSecondPerPeer);
	EXPECT_EQ(Bob.GetClient().GetDropped(SteamPeer::EError::NotAFriend), 1);

	// Nor does one that claims to be Alice from another socket while Alice is there.
	Run(1.f);
	Forged.FromId = Alice.GetClient().GetSteamId();
	ASSERT_TRUE(SteamPeer::WriteInvite(Forged, Packet));
	Stranger.SendTo(Packet.GetData(), Packet.Num(), LanBeacon::LoopbackIp, Bob.GetClient().GetBeaconPort());
	Run(0.2f);
	EXPECT_EQ(Received.Num(), FSteamStandInClient::MaxInvitesPerSecondPerPeer);
	// The id alone does not make a sender. The packet must also come from the socket where Bob
	// knows Alice to be, and it is counted under its own reason.
	EXPECT_EQ(Bob.GetClient().GetDropped(SteamPeer::EError::WrongSender), 1);
}

namespace
{
	// An offer the default search accepts, with a host flag for the searches that ask about it.
	FOnlineSessionSettings MatchmakingOffer(int32 bIsHost = 0)
	{
		FOnlineSessionSettings Settings;
		Settings.NumPublicConnections = 2;
		Settings.bShouldAdvertise = true;
		Settings.bIsLANMatch = true;
		const EOnlineDataAdvertisementType::Type Advertised = EOnlineDataAdvertisementType::ViaOnlineServiceAndPing;
		Settings.Set(SETTING_MAPNAME, FString(), Advertised);
		// A newly made FOnlineSessionSearch already compares these flags with false, so the offer
		// has to advertise them to match a search that sets no filters of its own.
		Settings.Set(SEARCH_DEDICATED_ONLY, false, Advertised);
		Settings.Set(SEARCH_EMPTY_SERVERS_ONLY, false, Advertised);
		Settings.Set(SEARCH_SECURE_SERVERS_ONLY, false, Advertised);
		Settings.Set(FName(TEXT("ISHOST")), bIsHost, Advertised);
		return Settings;
	}
}

TEST_F(FSteamStandInTest, MatchmakingHostsWhenNothingIsFoundAndJoinsWhatIsFound)
{
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob")));
	Run(0.3f);
	TMap<FString, bool> Completed;
	for (FOnlineSubsystemSteam* Peer : {&Alice, &Bob})
	{
		const FString Name = Peer->GetClient().GetPersona();
		// Name is captured by value since it ends with each pass of the loop. Completed is
		// captured by reference and gathers the results of both peers.
		Peer->GetSessionInterface()->AddOnMatchmakingCompleteDelegate_Handle(
			FOnMatchmakingCompleteDelegate::CreateLambda([&Completed, Name](FName, bool bOk) { Completed.Add(Name, bOk); }));
	}
	FOnlineSessionSettings Settings = MatchmakingOffer();
	TSharedRef<FOnlineSessionSearch> AliceSearch = MakeShared<FOnlineSessionSearch>();
	const TArray<FUniqueNetIdRef> Players;
	ASSERT_TRUE(Alice.GetSessionInterface()->StartMatchmaking(Players, NAME_GameSession, Settings, AliceSearch));
	EXPECT_FALSE(Alice.GetSessionInterface()->StartMatchmaking(Players, NAME_GameSession, Settings, AliceSearch)) << "one at a time";
	// Long enough for the search to end without a result and for Alice to host instead. Her
	// matchmaking is not complete at that point: the session exists, but the event waits until
	// somebody joins.
	Run(1.5f);
	EXPECT_TRUE(Completed.IsEmpty()) << "the host waits for a peer";
	EXPECT_NE(Alice.GetSessionInterface()->GetNamedSession(NAME_GameSession), nullptr);

	TSharedRef<FOnlineSessionSearch> BobSearch = MakeShared<FOnlineSessionSearch>();
	ASSERT_TRUE(Bob.GetSessionInterface()->StartMatchmaking(Players, NAME_GameSession, Settings, BobSearch));
	Run(1.5f);
	// FindRef gives false for a missing key, so true means that the event fired and reported
	// success.
	EXPECT_EQ(Completed.FindRef(TEXT("Bob")), true);
	EXPECT_EQ(Completed.FindRef(TEXT("Alice")), true);
	// Bob's joining completes both sides, his own matchmaking and the one Alice had been waiting
	// in since she began to host.
	ASSERT_EQ(Completed.Num(), 2);
	FString Address;
	EXPECT_TRUE(Bob.GetSessionInterface()->GetResolvedConnectString(NAME_GameSession, Address));
	EXPECT_EQ(Address, TEXT("127.0.0.1:7777"));

	// A cancel ends a search with the cancel event and no completion.
	FOnlineSubsystemSteam& Carol = AddPeer(OptionsFor(TEXT("Carol")));
	bool bCancelled = false;
	Carol.GetSessionInterface()->AddOnCancelMatchmakingCompleteDelegate_Handle(
		FOnCancelMatchmakingCompleteDelegate::CreateLambda([&](FName, bool bOk) { bCancelled = bOk; }));
	TSharedRef<FOnlineSessionSearch> CarolSearch = MakeShared<FOnlineSessionSearch>();
	// A different session name and no frames before the cancel, so the search is stopped while it
	// is still under way.
	ASSERT_TRUE(Carol.GetSessionInterface()->StartMatchmaking(Players, TEXT("Other"), Settings, CarolSearch));
	EXPECT_TRUE(Carol.GetSessionInterface()->CancelMatchmaking(0, TEXT("Other")));
	// The first call already ended the matchmaking, so there is nothing left to cancel.
	EXPECT_FALSE(Carol.GetSessionInterface()->CancelMatchmaking(0, TEXT("Other")));
	Run(1.5f);
	EXPECT_TRUE(bCancelled);
	EXPECT_FALSE(Completed.Contains(TEXT("Carol")));
	// A cancelled search must not go on to host, which an uncancelled one would have done within
	// these 1.5 seconds.
	EXPECT_EQ(Carol.GetSessionInterface()->GetNamedSession(TEXT("Other")), nullptr);
}

TEST_F(FSteamStandInTest, MatchmakingJoinsOnlyASessionItsQueryAccepts)
{
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob")));
	FOnlineSubsystemSteam& Carol = AddPeer(OptionsFor(TEXT("Carol")));
	Run(0.3f);
	TMap<FString, bool> Completed;
	for (FOnlineSubsystemSteam* Peer : {&Alice, &Bob, &Carol})
	{
		const FString Name = Peer->GetClient().GetPersona();
		Peer->GetSessionInterface()->AddOnMatchmakingCompleteDelegate_Handle(
			FOnMatchmakingCompleteDelegate::CreateLambda([&Completed, Name](FName, bool bOk) { Completed.Add(Name, bOk); }));
	}
	// Hosts look for players who do not host, and the other way round.
	auto SearchFor = [](int32 bAsHost) {
		TSharedRef<FOnlineSessionSearch> Search = MakeShared<FOnlineSessionSearch>();
		// The query excludes offers with the same flag as the searcher. A host passes 1 and
		// rejects Alice's offer of ISHOST 1, while Carol passes 0 and accepts it, because 1
		// differs from 0.
		Search->QuerySettings.Set(FName(TEXT("ISHOST")), bAsHost, EOnlineComparisonOp::NotEquals);
		// Far longer than the test runs. Bob nevertheless hosts after 1.5 seconds, so the length
		// of a search does not follow this value.
		Search->TimeoutInSeconds = 100000.f;
		return Search;
	};
	const TArray<FUniqueNetIdRef> Players;
	TSharedRef<FOnlineSessionSearch> AliceSearch = SearchFor(1);
	ASSERT_TRUE(Alice.GetSessionInterface()->StartMatchmaking(Players, NAME_GameSession, MatchmakingOffer(1), AliceSearch));
	Run(1.5f);
	TSharedRef<FOnlineSessionSearch> BobSearch = SearchFor(1);
	ASSERT_TRUE(Bob.GetSessionInterface()->StartMatchmaking(Players, NAME_GameSession, MatchmakingOffer(1), BobSearch));
	Run(1.5f);
	EXPECT_TRUE(Completed.IsEmpty()) << "a host does not join a host, and the search ends in the beacon's time";
	// Bob's search saw only an offer that his query rejects, so he ended up hosting beside Alice.
	// Two hosts now wait in parallel.
	ASSERT_NE(Bob.GetSessionInterface()->GetNamedSession(NAME_GameSession), nullptr);
	EXPECT_TRUE(Bob.GetSessionInterface()->GetNamedSession(NAME_GameSession)->bHosting);

	TSharedRef<FOnlineSessionSearch> CarolSearch = SearchFor(0);
	ASSERT_TRUE(Carol.GetSessionInterface()->StartMatchmaking(Players, NAME_GameSession, MatchmakingOffer(0), CarolSearch));
	Run(1.5f);
	EXPECT_EQ(Completed.FindRef(TEXT("Carol")), true);
	// Carol can join only one of the two sessions, so one host completes and the other keeps
	// waiting. The test leaves open which of them she picks.
	EXPECT_EQ(Completed.Num(), 2) << "the joiner and one of the hosts";
	EXPECT_FALSE(Carol.GetSessionInterface()->GetNamedSession(NAME_GameSession)->bHosting);
}

TEST_F(FSteamStandInTest, APartyLobbyTakesOneMemberCarriesItsDataAndEndsWithItsHost)
{
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob")));
	FOnlineSubsystemSteam& Carol = AddPeer(OptionsFor(TEXT("Carol")));
	Run(0.3f);
	const FOnlinePartyTypeId Primary = IOnlinePartySystem::GetPrimaryPartyTypeId();
	FPartyConfiguration Config;
	// The configuration asks for four members, but the lobby still holds two, the host included.
	// This is why Carol is turned away further down.
	Config.MaxMembers = 4;
	TSharedPtr<const FOnlinePartyId> PartyId;
	ASSERT_TRUE(Alice.GetPartyInterface()->CreateParty(*IdOf(Alice), Primary, Config,
		FOnCreatePartyComplete::CreateLambda([&](const FUniqueNetId&, const TSharedPtr<const FOnlinePartyId>& Id, ECreatePartyCompletionResult Result) {
			EXPECT_EQ(Result, ECreatePartyCompletionResult::Succeeded);
			PartyId = Id;
		})));
	EXPECT_FALSE(Alice.GetPartyInterface()->CreateParty(*IdOf(Alice), Primary, Config)) << "one party at a time";
	Run(0.1f);
	// Fatal on failure, because PartyId is dereferenced from here to the end of the test.
	ASSERT_TRUE(PartyId.IsValid());
	for (FOnlineSubsystemSteam* Guest : {&Bob, &Carol})
	{
		EXPECT_TRUE(Alice.GetPartyInterface()->SendInvitation(*IdOf(Alice), *PartyId, FPartyInvitationRecipient(IdOf(*Guest))));
	}
	Run(0.2f);

	TArray<FString> AcceptedFrom;
	Bob.GetPartyInterface()->AddOnPartyInviteAcceptedDelegate_Handle(FOnPartyInviteAcceptedDelegate::CreateLambda(
		[&](const FUniqueNetId&, const FOnlinePartyId& Id, const FUniqueNetId& Sender) {
			EXPECT_EQ(Id, *PartyId);
			AcceptedFrom.Add(Sender.ToString());
		}));
	// Accepting raises the accepted event immediately but does not join. Bob got a single
	// invitation, so index 1 names nothing.
	EXPECT_TRUE(Bob.GetSteamParty().AcceptInvite(0));
	EXPECT_FALSE(Bob.GetSteamParty().AcceptInvite(1));
	EXPECT_EQ(AcceptedFrom, TArray<FString>({IdOf(Alice)->ToString()}));

	TMap<FString, EJoinPartyCompletionResult> Joined;
	// Bob is handled before Carol, and that order decides who gets the one free place.
	for (FOnlineSubsystemSteam* Guest : {&Bob, &Carol})
	{
		TArray<IOnlinePartyJoinInfoConstRef> Invites;
		ASSERT_TRUE(Guest->GetPartyInterface()->GetPendingInvites(*IdOf(*Guest), Invites));
		// For Bob this also shows that an accepted invitation stays in the pending list until it
		// is cleared.
		ASSERT_EQ(Invites.Num(), 1);
		EXPECT_EQ(Invites[0]->GetSourceDisplayName(), TEXT("Alice"));
		const FString Name = Guest->GetClient().GetPersona();
		if (Guest == &Bob)
		{
			// The game clears the overlay's list on an acceptance and joins afterwards.
			ASSERT_TRUE(Bob.GetPartyInterface()->ClearInvitations(*IdOf(Bob), *IdOf(Alice), PartyId.Get()));
			TArray<IOnlinePartyJoinInfoConstRef> Left;
			Bob.GetPartyInterface()->GetPendingInvites(*IdOf(Bob), Left);
			EXPECT_TRUE(Left.IsEmpty());
		}
		// The return value says only that the request was started. The outcome comes through the
		// delegate, and Carol's request too starts with true and ends with PartyFull.
		ASSERT_TRUE(Guest->GetPartyInterface()->JoinParty(*IdOf(*Guest), *Invites[0],
			FOnJoinPartyComplete::CreateLambda([&Joined, Name](const FUniqueNetId&, const FOnlinePartyId&, EJoinPartyCompletionResult Result) { Joined.Add(Name, Result); })));
		// Running inside the loop lets Bob's join finish before Carol asks.
		Run(0.2f);
	}
	EXPECT_EQ(Joined.FindRef(TEXT("Bob")), EJoinPartyCompletionResult::Succeeded);
	EXPECT_EQ(Joined.FindRef(TEXT("Carol")), EJoinPartyCompletionResult::PartyFull) << "a lobby holds two";
	EXPECT_EQ(Alice.GetSteamParty().GetNumMembers(), 2);
	ASSERT_TRUE(Bob.GetPartyInterface()->GetParty(*IdOf(Bob), Primary).IsValid());
	EXPECT_EQ(*Bob.GetPartyInterface()->GetParty(*IdOf(Bob), Primary)->LeaderId, *IdOf(Alice));
	EXPECT_FALSE(Carol.GetPartyInterface()->GetParty(*IdOf(Carol), Primary).IsValid());
	TArray<IOnlinePartyJoinInfoConstRef> CarolsInvites;
	Carol.GetPartyInterface()->GetPendingInvites(*IdOf(Carol), CarolsInvites);
	// A refused join does not use up the invitation, so Carol still has it and can clear it here.
	ASSERT_EQ(CarolsInvites.Num(), 1);
	Carol.GetPartyInterface()->ClearInvitations(*IdOf(Carol), *IdOf(Alice), PartyId.Get());
	// The same join info that started a request before is refused once its invitation is cleared.
	// JoinParty finds the host through a waiting or an accepted invitation, and now there is
	// neither.
	EXPECT_FALSE(Carol.GetPartyInterface()->JoinParty(*IdOf(Carol), *CarolsInvites[0])) << "an invitation neither waiting nor accepted names no host";

	TArray<FOnlinePartyData> BobHeard;
	TArray<FOnlinePartyData> AliceHeard;
	Bob.GetPartyInterface()->AddOnPartyDataReceivedDelegate_Handle(
		FOnPartyDataReceivedDelegate::CreateLambda([&](const FUniqueNetId&, const FOnlinePartyId&, const FOnlinePartyData& Data) { BobHeard.Add(Data); }));
	Alice.GetPartyInterface()->AddOnPartyDataReceivedDelegate_Handle(
		FOnPartyDataReceivedDelegate::CreateLambda([&](const FUniqueNetId&, const FOnlinePartyId&, const FOnlinePartyData& Data) { AliceHeard.Add(Data); }));
	FOnlinePartyData Data;
	// An integer, a boolean and a string, so that the checks below can tell whether each value
	// keeps its type on the way.
	Data.SetAttribute(TEXT("Biome"), FVariantData(3));
	Data.SetAttribute(TEXT("Ready"), FVariantData(true));
	Data.SetAttribute(TEXT("Map"), FVariantData(FString(TEXT("Shelter"))));
	ASSERT_TRUE(Alice.GetPartyInterface()->UpdatePartyData(*IdOf(Alice), *PartyId, Data));
	Run(0.2f);
	ASSERT_EQ(BobHeard.Num(), 1);
	FVariantData Value;
	ASSERT_TRUE(BobHeard[0].GetAttribute(TEXT("Biome"), Value));
	EXPECT_EQ(Value.GetType(), EOnlineKeyValuePairDataType::Int32);
	EXPECT_EQ(Value.ToString(), TEXT("3"));
	ASSERT_TRUE(BobHeard[0].GetAttribute(TEXT("Ready"), Value));
	EXPECT_EQ(Value.GetType(), EOnlineKeyValuePairDataType::Bool);
	ASSERT_TRUE(BobHeard[0].GetAttribute(TEXT("Map"), Value));
	EXPECT_EQ(Value.ToString(), TEXT("Shelter"));

	FOnlinePartyData Reply;
	Reply.SetAttribute(TEXT("Loadout"), FVariantData(FString(TEXT("Shotgun"))));
	ASSERT_TRUE(Bob.GetPartyInterface()->UpdatePartyData(*IdOf(Bob), *PartyId, Reply));
	Run(0.2f);
	// Exactly one, although Alice has sent data herself since her delegate was added: an update is
	// not echoed to its sender.
	ASSERT_EQ(AliceHeard.Num(), 1);
	EXPECT_TRUE(AliceHeard[0].GetAttribute(TEXT("Loadout"), Value));

	// The host leaves: the lobby ends for its member too.
	ASSERT_TRUE(Alice.GetPartyInterface()->LeaveParty(*IdOf(Alice), *PartyId));
	// The party is gone for Alice as soon as the first call returns, so a second one has nothing
	// to leave.
	EXPECT_FALSE(Alice.GetPartyInterface()->LeaveParty(*IdOf(Alice), *PartyId));
	// Bob learns of the end by a message, so his side needs some frames.
	Run(0.2f);
	EXPECT_FALSE(Bob.GetPartyInterface()->GetParty(*IdOf(Bob), Primary).IsValid());
}

TEST_F(FSteamStandInTest, StatisticsSurviveARestartAndADamagedFileStartsEmpty)
{
	{
		FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
		FSteamStandInClient::SetActive(&Alice.GetClient());
		ISteamUserStats* Stats = static_cast<ISteamUserStats*>(SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), STEAMUSERSTATS_INTERFACE_VERSION));
		ASSERT_NE(Stats, nullptr);
		EXPECT_TRUE(Stats->SetAchievement("ACH_FIRST_ROOM"));
		EXPECT_TRUE(Stats->SetStat("STAT_KILLS", 41));
		EXPECT_TRUE(Stats->IndicateAchievementProgress("ACH_KILLS", 41, 100));
		EXPECT_TRUE(Stats->StoreStats());
		FOnlineAchievementsWriteRef Write = MakeShared<FOnlineAchievementsWrite>();
		// The value is a percentage: 100 unlocks the achievement, while 50 is recorded as progress
		// and leaves it locked. Both are read back after the restart.
		Write->SetFloatStat(TEXT("ACH_BOSS"), 100.f);
		Write->SetFloatStat(TEXT("ACH_HALF"), 50.f);
		Alice.GetAchievementsInterface()->WriteAchievements(*IdOf(Alice), Write);
		// The write is finished when the call returns, with no tick in between.
		EXPECT_EQ(Write->WriteState, EOnlineAsyncTaskState::Done);
		bool bRecorded = false;
		for (int32 Index = 0; Index < Alice.GetClient().GetCalls().Num(); ++Index)
		{
			bRecorded |= Alice.GetClient().GetCalls()[Index].StartsWith(TEXT("WriteAchievement ACH_HALF 50.0"));
		}
		EXPECT_TRUE(bRecorded);
		// Ends the first run. The Stats pointer taken from this client is not used after it, and
		// the new run asks for its own.
		RemovePeer(Alice);
	}
	FOnlineSubsystemSteam& Again = AddPeer(OptionsFor(TEXT("Alice")));
	// The client that was active has been destroyed, so the global functions must be pointed at
	// the new one before they are used.
	FSteamStandInClient::SetActive(&Again.GetClient());
	ISteamUserStats* Stats = static_cast<ISteamUserStats*>(SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), STEAMUSERSTATS_INTERFACE_VERSION));
	ASSERT_NE(Stats, nullptr);
	bool bAchieved = false;
	int32 Kills = 0;
	EXPECT_TRUE(Stats->GetAchievement("ACH_FIRST_ROOM", &bAchieved));
	EXPECT_TRUE(bAchieved);
	EXPECT_TRUE(Stats->GetAchievement("ACH_BOSS", &bAchieved));
	EXPECT_TRUE(bAchieved);
	// The call succeeds for an achievement that is known but locked. The flag still holds true
	// from the check before, so reading false proves that the call wrote it.
	EXPECT_TRUE(Stats->GetAchievement("ACH_HALF", &bAchieved));
	EXPECT_FALSE(bAchieved);
	EXPECT_TRUE(Stats->GetStat("STAT_KILLS", &Kills));
	EXPECT_EQ(Kills, 41);
	// The peer has to be gone before its file is overwritten, and the next peer reads the damaged
	// file when it starts.
	RemovePeer(Again);

	const FString File = FPaths::Combine(Root, TEXT("Alice"), TEXT("Stats.json"));
	// Three kinds of damage: JSON that breaks off, valid JSON with a statistic of 1.5 where a
	// whole number belongs, and valid JSON whose root is an array. The first contains a readable
	// achievement, which must not be taken over from a damaged file.
	for (const TCHAR* Damaged : {TEXT("{\"achievements\": {\"A\": true}, \"stats\""), TEXT("{\"achievements\": {}, \"stats\": {\"S\": 1.5}}"), TEXT("[]")})
	{
		SCOPED_TRACE(Damaged);
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Damaged, *File));
		FOnlineSubsystemSteam& Fresh = AddPeer(OptionsFor(TEXT("Alice")));
		EXPECT_TRUE(Fresh.GetClient().GetStats().GetAchievements().IsEmpty());
		EXPECT_TRUE(Fresh.GetClient().GetStats().GetStats().IsEmpty());
		FString Kept;
		// The damaged content is kept under another name and the original name is free again, so
		// it was moved and not copied. Each pass finds its own content there, which means that an
		// older .corrupt file is replaced.
		EXPECT_TRUE(FFileHelper::LoadFileToString(Kept, *(File + TEXT(".corrupt"))));
		EXPECT_EQ(Kept, Damaged);
		EXPECT_FALSE(IFileManager::Get().FileExists(*File));
		RemovePeer(Fresh);
	}
}

TEST_F(FSteamStandInTest, TheUserKeepsItsIdTheTokenIsNewEachRunAndPrivilegesFollowTheOption)
{
	FString FirstId;
	FString FirstToken;
	{
		FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
		FirstId = IdOf(Alice)->ToString();
		FirstToken = Alice.GetIdentityInterface()->GetAuthToken(0);
		RemovePeer(Alice);
	}
	FOnlineSubsystemSteam& Alice = AddPeer(OptionsFor(TEXT("Alice")));
	EXPECT_EQ(IdOf(Alice)->ToString(), FirstId);
	// The token is written as text with two characters for each byte.
	EXPECT_EQ(Alice.GetIdentityInterface()->GetAuthToken(0).Len(), 2 * FSteamStandInClient::TokenBytes);
	EXPECT_NE(Alice.GetIdentityInterface()->GetAuthToken(0), FirstToken);
	EXPECT_EQ(Alice.GetIdentityInterface()->GetLoginStatus(0), ELoginStatus::LoggedIn);
	EXPECT_EQ(Alice.GetIdentityInterface()->GetPlayerNickname(0), TEXT("Alice"));
	FOnlineSubsystemSteam& Bob = AddPeer(OptionsFor(TEXT("Bob"), 1, EPrivilegeResults::AgeRestrictionFailure | EPrivilegeResults::ChatRestriction));
	EXPECT_NE(IdOf(Bob)->ToString(), FirstId);

	struct FRow
	{
		FOnlineSubsystemSteam* Peer;
		bool bLoggedIn;
		uint32 Expected;
	} Rows[] = {
		{&Alice, true, 0},
		{&Bob, true, EPrivilegeResults::AgeRestrictionFailure | EPrivilegeResults::ChatRestriction},
		{&Alice, false, EPrivilegeResults::UserNotLoggedIn},
	};
	for (const FRow& Row : Rows)
	{
		// Taken before the login state changes, because IdOf needs a valid id and the last row
		// logs its peer out.
		const FUniqueNetIdRef Id = IdOf(*Row.Peer);
		TArray<ELoginStatus> Changes;
		FDelegateHandle Handle = Row.Peer->GetIdentityInterface()->AddOnLoginStatusChangedDelegate_Handle(
			0, FOnLoginStatusChangedDelegate::CreateLambda([&](int32, ELoginStatus, ELoginStatus New, const FUniqueNetId&) { Changes.Add(New); }));
		Row.Peer->GetClient().SetLoggedIn(Row.bLoggedIn);
		// Only a real change raises the event. Setting a logged-in user to logged in again reports
		// nothing, and logging out reports once.
		EXPECT_EQ(Changes.Num(), Row.bLoggedIn ? 0 : 1);
		// A value that no row expects, so that a callback which has not run yet can be told from
		// one that answered 0.
		uint32 Result = 12345;
		Row.Peer->GetIdentityInterface()->GetUserPrivilege(*Id, EUserPrivileges::CanPlayOnline,
			FOnGetUserPrivilegeCompleteDelegate::CreateLambda([&](const FUniqueNetId&, EUserPrivileges::Type, uint32 Bits) { Result = Bits; }));
		EXPECT_EQ(Result, 12345u) << "answered on the next pump";
		Row.Peer->Tick(0.f);
		EXPECT_EQ(Result, Row.Expected);
		// The delegate captures Changes, which ends with this pass. Left registered, it would
		// write to a dead array when Alice is logged in again below.
		Row.Peer->GetIdentityInterface()->ClearOnLoginStatusChangedDelegate_Handle(0, Handle);
	}
	Alice.GetClient().SetLoggedIn(true);
	EXPECT_EQ(Alice.GetIdentityInterface()->GetLoginStatus(0), ELoginStatus::LoggedIn);
	for (int32 Index = 0; Index < Alice.GetClient().GetCalls().Num(); ++Index)
	{
		EXPECT_FALSE(Alice.GetClient().GetCalls()[Index].Contains(Alice.GetIdentityInterface()->GetAuthToken(0))) << "a token is never recorded";
	}
}

TEST(SteamPeerPacket, EachBoundIsCheckedBeforeUse)
{
	SteamPeer::FPresence Good;
	Good.SteamId = 77;
	Good.Persona = TEXT("Alice");
	Good.AppId = 1;
	Good.Status = TEXT("In the arena");
	Good.RichPresence.Emplace(TEXT("MPRank"), TEXT("3"));
	TArray<uint8> Bytes;
	ASSERT_TRUE(SteamPeer::WritePresence(Good, Bytes));
	SteamPeer::FPresence Read;
	ASSERT_EQ(SteamPeer::ReadPresence(Bytes.GetData(), Bytes.Num(), Read), SteamPeer::EError::Ok);
	EXPECT_EQ(Read.Persona, Good.Persona);
	EXPECT_EQ(Read.Status, Good.Status);
	ASSERT_EQ(Read.RichPresence.Num(), 1);
	EXPECT_EQ(Read.RichPresence[0].Value, TEXT("3"));

	// Offsets in the written presence: persona length at 14, the persona from 16.
	const int32 PersonaLength = SteamPeer::HeaderSize;
	const int32 StatusLength = PersonaLength + 2 + Good.Persona.Len() + 4 + 1;
	const int32 KeyCount = StatusLength + 2 + Good.Status.Len();
	// Each case damages one thing in a valid packet and names the error it must give. Lengths have
	// their high byte first: 0 and 65 make a persona of 65 bytes, and a 1 in the high byte turns
	// the status length 12 into 268. An exact error for each also fixes which check comes first,
	// as with the oversized packet, whose header is intact.
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(TArray<uint8>&)> Damage;
		SteamPeer::EError Expected;
	} Cases[] = {
		{TEXT("truncated header"), [](TArray<uint8>& B) { B.SetNum(SteamPeer::HeaderSize - 1); }, SteamPeer::EError::Truncated},
		{TEXT("truncated body"), [](TArray<uint8>& B) { B.SetNum(B.Num() - 1); }, SteamPeer::EError::Truncated},
		{TEXT("too long"), [](TArray<uint8>& B) { B.SetNumZeroed(SteamPeer::MaxPacketSize + 1); }, SteamPeer::EError::TooLong},
		{TEXT("magic"), [](TArray<uint8>& B) { B[0] = 'X'; }, SteamPeer::EError::BadMagic},
		{TEXT("version"), [](TArray<uint8>& B) { B[4] = 9; }, SteamPeer::EError::BadVersion},
		{TEXT("kind"), [](TArray<uint8>& B) { B[5] = 7; }, SteamPeer::EError::BadKind},
		{TEXT("persona over 64 bytes"), [=](TArray<uint8>& B) { B[PersonaLength] = 0; B[PersonaLength + 1] = 65; }, SteamPeer::EError::PersonaTooLong},
		{TEXT("control character"), [=](TArray<uint8>& B) { B[PersonaLength + 2] = '\n'; }, SteamPeer::EError::BadString},
		{TEXT("status over 64 bytes"), [=](TArray<uint8>& B) { B[StatusLength] = 1; }, SteamPeer::EError::StatusTooLong},
		{TEXT("over 16 keys"), [=](TArray<uint8>& B) { B[KeyCount] = SteamPeer::MaxPresenceKeys + 1; }, SteamPeer::EError::TooManyKeys},
		{TEXT("trailing byte"), [](TArray<uint8>& B) { B.Add(0); }, SteamPeer::EError::TrailingBytes},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A fresh copy for each case, so damage does not add up.
		TArray<uint8> Damaged = Bytes;
		Case.Damage(Damaged);
		EXPECT_EQ(SteamPeer::ReadPresence(Damaged.GetData(), Damaged.Num(), Read), Case.Expected);
	}

	// The writer refuses what a reader would refuse.
	SteamPeer::FPresence TooMany = Good;
	// Good already has one key, so 16 more make 17, one above the limit.
	for (int32 Index = 0; Index < SteamPeer::MaxPresenceKeys; ++Index)
	{
		TooMany.RichPresence.Emplace(FString::Printf(TEXT("k%d"), Index), TEXT("v"));
	}
	EXPECT_FALSE(SteamPeer::WritePresence(TooMany, Bytes));
	SteamPeer::FPresence LongPersona = Good;
	LongPersona.Persona = FString::ChrN(SteamPeer::MaxPersonaBytes + 1, TEXT('a'));
	EXPECT_FALSE(SteamPeer::WritePresence(LongPersona, Bytes));

	SteamPeer::FSessionInvite Invite;
	Invite.FromId = 1;
	Invite.ToId = 2;
	Invite.SessionId = TEXT("ABC");
	Invite.GamePort = 7777;
	ASSERT_TRUE(SteamPeer::WriteInvite(Invite, Bytes));
	SteamPeer::FSessionInvite ReadInvite;
	EXPECT_EQ(SteamPeer::ReadInvite(Bytes.GetData(), Bytes.Num(), ReadInvite), SteamPeer::EError::Ok);
	EXPECT_EQ(ReadInvite.GamePort, 7777);
	// The game port is in the last two bytes of an invitation. Zeroing them makes the port 0,
	// which the reader refuses.
	Bytes[Bytes.Num() - 1] = 0;
	Bytes[Bytes.Num() - 2] = 0;
	EXPECT_EQ(SteamPeer::ReadInvite(Bytes.GetData(), Bytes.Num(), ReadInvite), SteamPeer::EError::BadPort);
	// The kind is checked before the body, so an invitation given to the presence reader fails as
	// BadKind whatever else is wrong with it.
	EXPECT_EQ(SteamPeer::ReadPresence(Bytes.GetData(), Bytes.Num(), Read), SteamPeer::EError::BadKind);
}

TEST(EpicStandIn, OnlyASteamTicketSignsInOnTheNextFrameAndTheSettingsHold)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bLoginFails;
		const TCHAR* Type;
		const TCHAR* Token;
		bool bExpected;
	} Cases[] = {
		{TEXT("a Steam ticket"), false, TEXT("SteamSessionTicket"), TEXT("00ff"), true},
		{TEXT("-EpicLoginFails"), true, TEXT("SteamSessionTicket"), TEXT("00ff"), false},
		{TEXT("another credential type"), false, TEXT("password"), TEXT("secret"), false},
		{TEXT("a ticket without a token"), false, TEXT("SteamSessionTicket"), TEXT(""), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FOnlineSubsystemEpic::FOptions Options;
		Options.bLoginFails = Case.bLoginFails;
		// Borrows bExpected only to have both values of the option covered. The login does not
		// depend on it.
		Options.bDesktopCrossplayReady = Case.bExpected;
		FOnlineSubsystemEpic Epic(Options);
		EXPECT_EQ(Epic.IsEOSDesktopCrossplayReady(), Case.bExpected);
		EXPECT_EQ(Epic.GetFriendsInterface(), nullptr);
		IOnlineIdentityPtr Identity = Epic.GetIdentityInterface();
		TArray<bool> Results;
		Identity->AddOnLoginCompleteDelegate_Handle(0, FOnLoginCompleteDelegate::CreateLambda([&](int32, bool bOk, const FUniqueNetId&, const FString&) { Results.Add(bOk); }));
		// Set before Login, because the recorded call is expected to show the request as link=1.
		Epic.bLinkAccountRequested = 1;
		// Login returns true in the failing cases as well: it says that an attempt has started,
		// and the result comes through the delegate on the next tick.
		ASSERT_TRUE(Identity->Login(0, FOnlineAccountCredentials(Case.Type, FString(), Case.Token)));
		EXPECT_FALSE(Identity->Login(0, FOnlineAccountCredentials(Case.Type, FString(), Case.Token))) << "one login at a time";
		EXPECT_TRUE(Results.IsEmpty());
		Epic.Tick(0.f);
		// Exactly one result, which also shows that the refused second login did not queue
		// another.
		EXPECT_EQ(Results, TArray<bool>({Case.bExpected}));
		EXPECT_EQ(Identity->GetLoginStatus(0), Case.bExpected ? ELoginStatus::LoggedIn : ELoginStatus::NotLoggedIn);
		EXPECT_EQ(Identity->GetUniquePlayerId(0).IsValid(), Case.bExpected);
		bool bTokenRecorded = false;
		for (int32 Index = 0; Index < Epic.GetCalls().Num(); ++Index)
		{
			// The case without a token has nothing to look for, so it is left out of the
			// comparison.
			bTokenRecorded |= !FString(Case.Token).IsEmpty() && Epic.GetCalls()[Index].Contains(Case.Token);
		}
		EXPECT_FALSE(bTokenRecorded);
		// The login is the second entry in the record of calls, so a new call recorded before it
		// would move this index.
		EXPECT_TRUE(Epic.GetCalls()[1].Contains(TEXT("link=1")));
	}
}
