// Two peers of the online test platform behind a host and a client: the host's session and
// party, the party data that carries the session id to the client, the client's join by id and
// its travel to the host, and the host's advertised keys following its lobby condition.
#include "Engine/LocalPlayer.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "Online/OnlineTestInterfaces.h"
#include "Online/OnlineTestPlatform.h"
#include "SocialNetTest.h"
#include "GameFramework/PlayerState.h"
#include "UI/Social/SocialInviteAcceptDecideWidget.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "HAL/IConsoleManager.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "SocialInviteWidgetTestTypes.h"
#include "UI/Social/SocialInvitationItemWidget.h"
#include "UI/Social/SocialInviteItemWidget.h"
#include "UI/SocialInviteWidget.h"
#include "ZRNScreenManager.h"

namespace
{
	const FName HostPeerName(TEXT("CoopHostPeer"));
	const FName GuestPeerName(TEXT("CoopGuestPeer"));

	// Runs a host and a guest of the test platform in one process. The static names in
	// USocialConfig say which peer is meant, so UsePeer() has to come before anything that looks
	// its online platform up.
	class FSocialCoopSessionTest : public FSocialNetTest
	{
	protected:
		virtual void SetUp() override
		{
			// The names are static and shared with other tests, so they are kept here and put back
			// in TearDown.
			SavedSubsystemName = USocialConfig::OnlineSubSystemName;
			SavedSessionSubsystemName = USocialConfig::OnlineSubSystemForSessionName;
			// The peers must exist before the base SetUp, whose game instances already look for
			// their online platform by name.
			Platform = MakeUnique<FOnlineTestPlatform>(HostPeerName, GuestPeerName);
			UsePeer(HostPeerName);
			FSocialNetTest::SetUp();
			// Both instances started on the host's peer (one process): the client's managers are
			// made again on the guest's, as its own process would have them.
			FOnlineTestPeer& HostPeer = Platform->Host();
			UCorvainSocialManager* Client = ClientSocial();
			// The client's first managers registered themselves with the host's peer. If they
			// stayed registered, they would go on hearing the host's invitations and session
			// events beside the new ones.
			for (UObject* Old : {static_cast<UObject*>(Client->SessionManager), static_cast<UObject*>(Client->PartyManager)})
			{
				HostPeer.GetState().Sessions->ClearOnSessionInviteReceivedDelegates(Old);
				HostPeer.GetState().Sessions->ClearOnSessionUserInviteAcceptedDelegates(Old);
				HostPeer.GetState().Sessions->ClearOnDestroySessionCompleteDelegates(Old);
				HostPeer.GetState().Sessions->ClearOnUnregisterPlayersCompleteDelegates(Old);
				HostPeer.GetState().Party->ClearOnPartyInviteAcceptedDelegates(Old);
				HostPeer.GetState().Party->ClearOnPartyDataReceivedDelegates(Old);
			}
			// The new managers take their platform from the names in force, so the switch has to
			// come before Initialize.
			UsePeer(GuestPeerName);
			Client->SessionManager = NewObject<USocialSessionManager>(Client);
			Client->SessionManager->Initialize(Client);
			Client->PartyManager = NewObject<USocialPartyManager>(Client);
			Client->PartyManager->Initialize(Client);
		}

		virtual void TearDown() override
		{
			// The games go down while their platform still exists, then the platform itself, and
			// the names are restored last.
			FSocialNetTest::TearDown();
			Platform.Reset();
			USocialConfig::OnlineSubSystemName = SavedSubsystemName;
			USocialConfig::OnlineSubSystemForSessionName = SavedSessionSubsystemName;
		}

		// The switch holds for both games until the next call. SetUp and CoopFrame() both end on
		// the guest, so test code between frames runs with the guest's names.
		static void UsePeer(FName Name)
		{
			USocialConfig::OnlineSubSystemName = Name;
			USocialConfig::OnlineSubSystemForSessionName = Name;
		}

		// A frame of both games, each instance's online tick on its own peer, then the platform.
		void CoopFrame(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index)
			{
				Step();
				UsePeer(HostPeerName);
				HostInstance()->TickOnline(DeltaSeconds);
				UsePeer(GuestPeerName);
				ClientInstance()->TickOnline(DeltaSeconds);
				// Pumped last, so that the platform gets what both games asked for in this frame
				// before the next one begins.
				Platform->Pump();
			}
		}
		bool CoopFrameUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames = 120)
		{
			// The condition is tested before the first frame, so nothing runs if it already holds,
			// and once more after the loop. It must therefore bear being called repeatedly.
			for (int32 Index = 0; Index < MaxFrames && !Predicate(); ++Index)
			{
				CoopFrame();
			}
			return Predicate();
		}

		// These read the managers at each call, because SetUp replaces the client's after the
		// instances have started.
		USocialSessionManager* HostSessions() const { return HostSocial()->SessionManager; }
		USocialPartyManager* HostParties() const { return HostSocial()->PartyManager; }
		USocialSessionManager* ClientSessions() const { return ClientSocial()->SessionManager; }
		USocialPartyManager* ClientParties() const { return ClientSocial()->PartyManager; }

		TUniquePtr<FOnlineTestPlatform> Platform;

	private:
		FName SavedSubsystemName;
		FName SavedSessionSubsystemName;
	};
}

namespace
{
	// Both players signed in to the platform before they log in, so each login names its id.
	class FSocialCoopMatchTest : public FSocialCoopSessionTest
	{
	protected:
		virtual void SetUp() override
		{
			// Set before the base SetUp, because the logins happen in there and an id given
			// afterwards would come too late for them. An instance or player that does not exist
			// yet is skipped and gets its id in a later call.
			BeforePeerTick = [this](bool bServer) {
				for (UGameInstance* Instance : {ServerGameInstance, ClientGameInstance})
				{
					ULocalPlayer* Player = Instance != nullptr ? Instance->GetFirstGamePlayer() : nullptr;
					// Only a player without a valid id gets one, so the id object stays the same
					// for the whole test.
					if (Player != nullptr && !Player->GetCachedUniqueNetId().IsValid())
					{
						const TCHAR* Id = Instance == ServerGameInstance ? TEXT("1001") : TEXT("1002");
						Player->SetCachedUniqueNetId(FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(Id, FName(TEXT("Steam")))));
					}
				}
			};
			FSocialCoopSessionTest::SetUp();
		}

		// The host's candidates as text in their list order, type first, such as "Steam:1001".
		TArray<FString> HostMatchCandidates() const
		{
			TArray<FUniqueNetIdPtr> Ids;
			HostSocial()->GatherMatchCandidates(Ids);
			TArray<FString> Texts;
			for (const FUniqueNetIdPtr& Id : Ids)
			{
				Texts.Add(Id->ToDebugString());
			}
			return Texts;
		}
	};
}

TEST_F(FSocialCoopMatchTest, EachPlayersPlatformIdReachesEveryPeerAndTheHostsMatchListsBothPlayers)
{
	const APlayerState* HostState = HostPC()->PlayerState;
	const APlayerState* ClientState = ServerSidePC()->PlayerState;
	ASSERT_TRUE(HostState != nullptr && ClientState != nullptr);
	EXPECT_EQ(HostState->GetUniqueId().ToString(), TEXT("1001"));
	// This is the host's copy of the client's player state. The client's own copy is checked
	// below.
	EXPECT_EQ(ClientState->GetUniqueId().ToString(), TEXT("1002"));
	// The client's copies carry the same ids, replicated.
	ASSERT_TRUE(StepUntil([&] { return ClientPC()->PlayerState != nullptr && ClientPC()->PlayerState->GetUniqueId().IsValid(); }));
	EXPECT_EQ(ClientPC()->PlayerState->GetUniqueId().ToString(), TEXT("1002"));
	EXPECT_EQ(ClientPC()->PlayerState->GetUniqueId().GetType(), FName(TEXT("Steam")));

	EXPECT_EQ(HostMatchCandidates(), (TArray<FString>{TEXT("Steam:1001"), TEXT("Steam:1002")}));
	// Ids are compared as objects: the list hands out the player states' own.
	TArray<FUniqueNetIdPtr> Ids;
	HostSocial()->GatherMatchCandidates(Ids);
	ASSERT_EQ(Ids.Num(), 2);
	// Both sides are shared pointers, so this compares the objects and not their text. An equal id
	// in a new object would fail.
	EXPECT_EQ(Ids[1], ClientState->GetUniqueId().GetUniqueNetId());

	// The host in Online opens a match and adds both players, then the partner leaves.
	USocialTestManager* Social = HostSocial();
	Social->SetConnected(true);
	Social->SetFeaturesOn(true);
	Social->SetMultiplayerState(ESocialMultiplayerState::Online);
	// Creating the match and adding the players takes several frames, so the test waits for the
	// second player, not for the match id alone.
	ASSERT_TRUE(CoopFrameUntil([&] { return Social->GetMatchPlayers().Num() == 2; }));
	EXPECT_EQ(Social->GetActiveMatch(), TEXT("DummyMatchId"));
	EXPECT_EQ(Social->GetMultiplayerState(), ESocialMultiplayerState::Online);
	// The match, too, keeps the player state's own id object and no copy of it.
	EXPECT_EQ(Social->GetMatchPlayers()[1], Ids[1]);
}

TEST_F(FSocialCoopMatchTest, AnAcceptedSessionInvitationTearsTheClientsSetupDownJoinsTheHostAndTravels)
{
	USocialTestManager* Host = HostSocial();
	USocialTestManager* Client = ClientSocial();
	for (USocialTestManager* Social : {Host, Client})
	{
		Social->SetConnected(true);
		Social->SetFeaturesOn(true);
		// Being connected with the features on is not all the test arranges: multiplayer is also
		// marked as unlocked on both sides before it waits for Online.
		Social->bMultiplayerUnlocked = true;
	}
	ASSERT_TRUE(CoopFrameUntil([&] { return Host->GetMultiplayerState() == ESocialMultiplayerState::Online && Client->GetMultiplayerState() == ESocialMultiplayerState::Online; }));
	// The client knows the host as a friend in this game.
	Platform->Guest().GetState().Friends->ReadFriendsList(0, TEXT("default"), FOnReadFriendsListComplete());
	Client->InviteAcceptDecideClass = USocialInviteAcceptDecideWidget::StaticClass();
	Client->SetActiveLobbyDevice(ClientWorld->SpawnActor<ASocialTestLobbyDevice>());
	// A character outside a generated map holds every invitation back: the client takes it at
	// the lobby device alone.
	ServerSidePC()->GetPawn()->Destroy();
	// The pawn is destroyed on the host, so the client loses its copy only when that has been
	// replicated.
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientPC()->GetPawn() == nullptr; }));
	USocialStateObserver* Observer = NewObject<USocialStateObserver>();
	Observer->AddToRoot();
	// Watching begins after the setup has reached Online, so Seen holds only what the invitation
	// causes.
	Observer->Watch(Client);

	HostSessions()->SendSessionInvite(0, USocialSessionManager::NAME_PrimarySession, Platform->Guest().GetUserId());
	// The widget can exist before it shows the invitation, so both are waited for.
	ASSERT_TRUE(CoopFrameUntil([&] { return Client->GetInviteAcceptDecide() != nullptr && Client->GetInviteAcceptDecide()->IsInviteShown(); }));
	// An invitation that is being shown counts as notified.
	EXPECT_EQ(ClientSessions()->GetUnNotifiedInviteCount(), 0);
	Client->GetInviteAcceptDecide()->OnDecided(EInviteDecideType::Accept);
	ASSERT_TRUE(CoopFrameUntil([&] { return !ClientGameInstance->GetWorldContext()->TravelURL.IsEmpty(); }));
	// The result is not checked here, as the comparison of the seen states below fails if Online
	// is not reached.
	CoopFrameUntil([&] { return Client->GetMultiplayerState() == ESocialMultiplayerState::Online; });
	// The observer notes each report, also when the state is the same as before, which is why
	// Leaving and Online stand here twice.
	EXPECT_EQ(Observer->Seen, (TArray<ESocialMultiplayerState>{ESocialMultiplayerState::LeavingGameSession, ESocialMultiplayerState::LeavingGameSession, ESocialMultiplayerState::JoiningGameSession,
		ESocialMultiplayerState::Online, ESocialMultiplayerState::Online}));
	EXPECT_EQ(ClientGameInstance->GetWorldContext()->TravelURL, FString::Printf(TEXT("127.0.0.1:%d"), Platform->GetHostGamePort()));
	// On the client the active session is named by the session's id text, not by
	// NAME_PrimarySession as on the host.
	EXPECT_EQ(Client->GetActiveGameSession(), FName(*HostSessions()->GetSessionInterface()->GetNamedSession(USocialSessionManager::NAME_PrimarySession)->GetSessionIdStr()));
	// The address is only compared. It is cleared so that no later tick sets out on the journey.
	ClientGameInstance->GetWorldContext()->TravelURL.Reset();
	Observer->RemoveFromRoot();
}

TEST_F(FSocialCoopMatchTest, APlayerNamingAnIdAlreadyInTheGameIsLeftOutOfTheMatchList)
{
	// A peer's login is its own claim; a second player with the host's id does not stand in for it.
	ServerSidePC()->PlayerState->SetUniqueId(FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(TEXT("1001"), FName(TEXT("Steam")))));
	// The host's own entry is the one that stays, and the client's, with the same id, is dropped.
	EXPECT_EQ(HostMatchCandidates(), (TArray<FString>{TEXT("Steam:1001")}));
	// Spectators, bots and nameless players are no match players.
	ServerSidePC()->PlayerState->SetUniqueId(FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(TEXT("1002"), FName(TEXT("Steam")))));
	// The client has its own id back at this point, so being a spectator is the only reason left
	// to leave it out.
	ServerSidePC()->PlayerState->SetIsSpectator(true);
	EXPECT_EQ(HostMatchCandidates(), (TArray<FString>{TEXT("Steam:1001")}));
	// Undone before the name is emptied, so each reason is tested alone.
	ServerSidePC()->PlayerState->SetIsSpectator(false);
	ServerSidePC()->PlayerState->SetPlayerName(FString());
	EXPECT_EQ(HostMatchCandidates(), (TArray<FString>{TEXT("Steam:1001")}));
}

TEST_F(FSocialCoopSessionTest, TheClientJoinsThePartyReadsTheSessionIdJoinsByIdAndTravelsToTheHost)
{
	const FName Session = USocialSessionManager::NAME_PrimarySession;
	const FName Party = USocialPartyManager::NAME_PrimaryParty;
	HostParties()->CreateParty(Party);
	HostSessions()->CreateSession(Session);
	// Both are created over several frames. The invitation needs the party, and the id sent
	// further down needs the session.
	ASSERT_TRUE(CoopFrameUntil([&] { return HostParties()->GetPartyState(Party) == ESocialPartyState::Active && HostSessions()->GetSessionState(Session) == ESocialSessionState::Active; }));

	ASSERT_TRUE(HostParties()->StartInvite(Platform->Guest().GetUserId()->ToString()));
	EXPECT_EQ(Platform->CountCalls(TEXT("SendInvitation")), 1);
	// An id made from text carries no peer of the test platform, which delivers only to the
	// guest's own id: the invitation arrives as the platform would bring it.
	const TSharedPtr<const FOnlineParty> HostsParty = Platform->Host().GetState().Party->GetParty(*Platform->Host().GetUserId(), IOnlinePartySystem::GetPrimaryPartyTypeId());
	// The invitation below is built from this party's id, so the test stops here if the party is
	// missing.
	ASSERT_TRUE(HostsParty.IsValid());
	Platform->Guest().GetState().Party->ReceiveInvite(MakeShared<const FOnlineTestJoinInfo>(HostsParty->PartyId, Platform->Host().GetUserId(), TEXT("Host")));
	// The acceptance happens on the platform. The client's party manager then holds the invitation
	// as pending until it is consumed, and joining is a separate call.
	ASSERT_TRUE(Platform->Guest().AcceptPartyInvite());
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientParties()->HasPendingInvite(); }));
	const IOnlinePartyJoinInfoConstRef Invite = ClientParties()->ConsumePendingInvite();
	// The client files the party under its platform id, so the later queries use this name. Under
	// NAME_PrimaryParty it knows no party.
	const FName JoinedParty(*Invite->GetPartyId()->ToString());
	ClientParties()->JoinParty(Invite);
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientParties()->GetPartyState(JoinedParty) == ESocialPartyState::Active; }));
	EXPECT_EQ(ClientParties()->GetPartyState(Party), ESocialPartyState::DoesNotExist) << "the joined party is keyed by its id";

	// The host's game session becomes the active one: its id goes out in the party data.
	HostSocial()->SetActiveGameSession(Session);
	// The text is empty until the party data has arrived, so a non-empty id marks its arrival.
	ASSERT_TRUE(CoopFrameUntil([&] { return !ClientParties()->GetPartyGameSessionId(JoinedParty).IsEmpty(); }));
	const FString SessionId = ClientParties()->GetPartyGameSessionId(JoinedParty);
	EXPECT_EQ(SessionId, Platform->Host().GetState().Sessions->GetNamedSession(Session)->GetSessionIdStr());

	ClientSessions()->JoinSessionById(SessionId);
	// Read before another frame has run: the state is Joining as soon as the call returns. As with
	// the party, the client files the session under its id.
	EXPECT_EQ(ClientSessions()->GetSessionState(FName(*SessionId)), ESocialSessionState::Joining);
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientSessions()->GetSessionState(FName(*SessionId)) == ESocialSessionState::Active; }));
	EXPECT_EQ(ClientGameInstance->GetWorldContext()->TravelURL, FString::Printf(TEXT("127.0.0.1:%d"), Platform->GetHostGamePort()));
	// Cleared after the comparison, so that the client does not travel in a later tick.
	ClientGameInstance->GetWorldContext()->TravelURL.Reset();
}

TEST_F(FSocialCoopSessionTest, TheHostsAdvertisedKeysAreSentOnceWhenItsLobbyConditionChanges)
{
	const FName Session = USocialSessionManager::NAME_PrimarySession;
	HostSessions()->CreateSession(Session);
	ASSERT_TRUE(CoopFrameUntil([&] { return HostSessions()->GetSessionState(Session) == ESocialSessionState::Active; }));
	// Lets the updates that follow the session's creation go out, so that they do not fall into
	// the count taken next.
	CoopFrame(5);
	const int32 Before = Platform->CountCalls(TEXT("UpdateSession"));
	CoopFrame(5);
	EXPECT_EQ(Platform->CountCalls(TEXT("UpdateSession")), Before) << "nothing changed";
	// A reference to the session's own settings, which is why the old value is checked before the
	// conditions change.
	const FOnlineSessionSettings& Advertised = Platform->Host().GetState().Sessions->GetNamedSession(Session)->SessionSettings;
	EXPECT_FALSE(Advertised.bAllowJoinInProgress);

	// Into the conditions a client may connect under.
	USocialTestManager* Social = HostSocial();
	// Connected with a match already kept: without the servers the machine's Online state tears
	// the setup down, and without a match it would first create one.
	Social->SetConnected(true);
	Social->SetActiveMatchId(TEXT("m-1"));
	Social->SetMultiplayerState(ESocialMultiplayerState::Online);
	Social->bMultiplayerUnlocked = true;
	Social->SetActiveLobbyDevice(ServerWorld->SpawnActor<ASocialTestLobbyDevice>());
	CoopFrame(10);
	// Several conditions changed at once, yet ten frames bring a single update: the keys go out
	// together and are not sent again while they stay the same.
	EXPECT_EQ(Platform->CountCalls(TEXT("UpdateSession")), Before + 1);
	const FOnlineSessionSettings& Updated = Platform->Host().GetState().Sessions->GetNamedSession(Session)->SessionSettings;
	EXPECT_TRUE(Updated.bAllowJoinInProgress);
	// This key is negated: false means that the host is at its lobby device.
	EXPECT_EQ(Updated.Settings.Find(USocialSessionManager::NAME_NotInLobbyDevice)->Data, FVariantData(false));
	EXPECT_EQ(Updated.Settings.Find(USocialSessionManager::NAME_InJoinableArea)->Data, FVariantData(true));
	EXPECT_EQ(USocialSessionManager::StringSetting(Updated, SETTING_MAPNAME), ServerWorld->GetMapName());
}

TEST_F(FSocialCoopSessionTest, TheInviteScreenOpensOnceAndClosingItLetsItOpenAgain)
{
	HostSocial()->InviteSelectClass = USocialInviteWidget::StaticClass();
	EXPECT_FALSE(ClientParties()->StartInvite()) << "no invite class on the client";
	const int32 Before = NumScreens(ServerWorld);
	// The false returned on the client above came from the missing class. Here the class is set,
	// so the call opens the screen.
	ASSERT_TRUE(HostParties()->StartInvite());
	EXPECT_EQ(NumScreens(ServerWorld), Before + 1);
	EXPECT_FALSE(HostParties()->StartInvite()) << "the screen is open already";
	EXPECT_EQ(NumScreens(ServerWorld), Before + 1);
	Cast<USocialInviteWidget>(Screens(ServerWorld)->GetScreenByClass(USocialInviteWidget::StaticClass()))->CloseWidget(false);
	// Closing takes some frames, and until the screen is off the stack StartInvite() would still
	// find it open.
	CoopFrame(30);
	EXPECT_EQ(Screens(ServerWorld)->GetScreenByClass(USocialInviteWidget::StaticClass()), nullptr);
	EXPECT_TRUE(HostParties()->StartInvite());
}

namespace
{
	// A game viewport while it lives, so screens and lists go on screen and construct.
	struct FScopedTestViewport
	{
		FScopedTestViewport()
		{
			// Makes a viewport only if there is none. One that already exists is used as it is and
			// is not taken away at the end.
			if (GEngine != nullptr && GEngine->GameViewport == nullptr)
			{
				Own = NewObject<UGameViewportClient>(GEngine);
				Own->AddToRoot();
				GEngine->GameViewport = Own;
			}
		}
		~FScopedTestViewport()
		{
			// Own is null when the viewport belonged to someone else, and then nothing is removed.
			if (Own != nullptr && GEngine != nullptr)
			{
				GEngine->GameViewport = nullptr;
				Own->RemoveFromRoot();
			}
		}
		UGameViewportClient* Own = nullptr;
	};

	// The invite screen over the host's friends: one playing this game, one only online.
	class FSocialInviteScreenTest : public FSocialCoopSessionTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialCoopSessionTest::SetUp();
			InGame = MakeShared<FOnlineTestFriend>(Platform->Guest().GetUserId(), TEXT("Guest"));
			InGame->Presence.bIsOnline = true;
			InGame->Presence.bIsPlayingThisGame = true;
			// The two friends differ in the spelling of the key and in the type of the value: a
			// number under "mprank" here, a text under "MPRank" below. The detail test depends on
			// both.
			InGame->Presence.Status.Properties.Add(TEXT("mprank"), FVariantData(12));
			Away = MakeShared<FOnlineTestFriend>(MakeShared<const FUniqueNetId>(TEXT("9"), FName(TEXT("Steam"))), TEXT("Away"));
			Away->Presence.bIsOnline = true;
			Away->Presence.bIsPlayingThisGame = false;
			Away->Presence.Status.Properties.Add(TEXT("MPRank"), FVariantData(TEXT("7")));
			// The markup is deliberate: the screen has to hand the text on unchanged.
			Away->Presence.Status.StatusStr = TEXT("<b>busy</>");
			HostSocial()->InviteFriends = {FSocialFriend(EGamePlatform::Steam, InGame.ToSharedRef()), FSocialFriend(EGamePlatform::Steam, Away.ToSharedRef())};
			HostSocial()->InviteSelectClass = USocialTestInviteWidget::StaticClass();
			// Two online, none offline and one in the game make three fakes, which together with
			// the two friends gives five rows.
			SetFakes(2, 0, 1);
		}
		virtual void TearDown() override
		{
			// Console variables belong to the whole process, so the counts go back to zero for
			// later tests.
			SetFakes(0, 0, 0);
			Viewport.Reset();
			FSocialCoopSessionTest::TearDown();
		}
		// The console variables must be registered by now, as the lookups are used without a
		// check.
		static void SetFakes(int32 Online, int32 Offline, int32 InGameCount)
		{
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Friends.FakeOnlineNum"))->Set(*FString::FromInt(Online), ECVF_SetByConsole);
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Friends.FakeOfflineNum"))->Set(*FString::FromInt(Offline), ECVF_SetByConsole);
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Friends.FakeInGameNum"))->Set(*FString::FromInt(InGameCount), ECVF_SetByConsole);
		}
		// Opens the invite screen for the host and returns it, or null if it did not open. The
		// viewport is made on the first call, before the screen, so that its widgets construct,
		// and it stays until TearDown.
		USocialTestInviteWidget* OpenScreen()
		{
			if (!Viewport.IsValid())
			{
				Viewport = MakeUnique<FScopedTestViewport>();
			}
			if (!HostParties()->StartInvite())
			{
				return nullptr;
			}
			// The stack puts the screen on at its next frame.
			CoopFrame(1);
			return Cast<USocialTestInviteWidget>(Screens(ServerWorld)->GetScreenByClass(USocialTestInviteWidget::StaticClass()));
		}
		// Asks the screen stack again each time, so a closed screen is not reached through an old
		// pointer.
		bool ScreenOpen() const { return Screens(ServerWorld)->GetScreenByClass(USocialTestInviteWidget::StaticClass()) != nullptr; }

		TSharedPtr<FOnlineTestFriend> InGame;
		TSharedPtr<FOnlineTestFriend> Away;
		TUniquePtr<FScopedTestViewport> Viewport;
	};
}

TEST_F(FSocialInviteScreenTest, FriendsComeFirstThenTheFakesWithWhatEachIsDoing)
{
	USocialTestInviteWidget* Screen = OpenScreen();
	ASSERT_NE(Screen, nullptr);
	struct FRow
	{
		const TCHAR* Name;
		EOnlineStatus Status;
		EGamePlatform Platform;
	};
	// The rows stand in list order. In the fakes' names the first number follows the kind, 1 for
	// online and 2 for in the game, and the second counts from 0 within it.
	const FRow Rows[] = {
		{TEXT("Guest"), EOnlineStatus::InGame, EGamePlatform::Steam},
		{TEXT("Away"), EOnlineStatus::Online, EGamePlatform::Steam},
		{TEXT("FAKE_1_0"), EOnlineStatus::Online, EGamePlatform::None},
		{TEXT("FAKE_1_1"), EOnlineStatus::Online, EGamePlatform::None},
		{TEXT("FAKE_2_0"), EOnlineStatus::InGame, EGamePlatform::None},
	};
	// Both lengths are asserted before the loop, which reads both lists by the same index.
	ASSERT_EQ(Screen->GetFriends().Num(), static_cast<int32>(UE_ARRAY_COUNT(Rows)));
	ASSERT_EQ(Screen->GetFriendWidgets().Num(), static_cast<int32>(UE_ARRAY_COUNT(Rows)));
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Rows)); ++Index)
	{
		EXPECT_EQ(Screen->GetFriends()[Index].Friend->GetDisplayName(), Rows[Index].Name);
		// The widget's index is its friend's place in the list, the same number that OnInvited()
		// and GetFriendDetail() take.
		EXPECT_EQ(Screen->GetFriendWidgets()[Index]->FriendIndex, Index);
		EXPECT_EQ(Screen->GetFriendWidgets()[Index]->GetOnlineStatus(), Rows[Index].Status) << Rows[Index].Name;
		EXPECT_EQ(Screen->GetFriendWidgets()[Index]->GetGamePlatform(), Rows[Index].Platform) << Rows[Index].Name;
	}

	// The detail: the rank is a whole number of presence, in any case of its key; texts stay text.
	FInviteFriendDetail Detail;
	ASSERT_TRUE(Screen->GetFriendDetail(0, Detail));
	EXPECT_EQ(Detail.Rank, 12);
	EXPECT_EQ(Detail.DisplayName.ToString(), TEXT("Guest"));
	EXPECT_NE(Detail.ProfileID, nullptr);
	ASSERT_TRUE(Screen->GetFriendDetail(1, Detail));
	// The text "7" is not converted into a number.
	EXPECT_EQ(Detail.Rank, 0) << "a rank that is text";
	EXPECT_EQ(Detail.Status.ToString(), TEXT("<b>busy</>"));
	// Index 4 is the last of the five rows, so 5 and -1 below lie just outside the list on either
	// side.
	ASSERT_TRUE(Screen->GetFriendDetail(4, Detail));
	EXPECT_EQ(Detail.Rank, 0) << "no rank";
	EXPECT_FALSE(Screen->GetFriendDetail(5, Detail));
	EXPECT_FALSE(Screen->GetFriendDetail(-1, Detail));

	// A refresh shows what the friends do now, on the first tick and then every 15 s.
	Screen->ZRNTick(0.1f);
	Away->Presence.bIsPlayingThisGame = true;
	// 14.8 s after the first refresh the new presence is not shown yet. The 0.2 s below completes
	// the 15 s and brings it in.
	Screen->ZRNTick(14.8f);
	EXPECT_EQ(Screen->GetFriendWidgets()[1]->GetOnlineStatus(), EOnlineStatus::Online);
	Screen->ZRNTick(0.2f);
	EXPECT_EQ(Screen->GetFriendWidgets()[1]->GetOnlineStatus(), EOnlineStatus::InGame);
}

TEST_F(FSocialInviteScreenTest, OnlyAPlatformFriendInThisGameIsInvitedAndTheScreenThenCloses)
{
	USocialTestInviteWidget* Screen = OpenScreen();
	ASSERT_NE(Screen, nullptr);
	// 1 is the friend who is not in this game, 2 to 4 are the fakes, and 5 and -1 name no row.
	for (const int32 Index : {1, 2, 3, 4, 5, -1})
	{
		Screen->OnInvited(Index);
	}
	// Closing needs frames to show, so without them the check below would pass too early.
	CoopFrame(5);
	EXPECT_TRUE(ScreenOpen()) << "fakes, a friend in another game and no friend leave it open";
	EXPECT_EQ(Platform->CountCalls(TEXT("SendSessionInviteToFriend")), 0);

	Screen->OnInvited(0);
	CoopFrame(30);
	EXPECT_FALSE(ScreenOpen());
	ASSERT_EQ(Platform->CountCalls(TEXT("SendSessionInviteToFriend")), 1);
	// The call's arguments end with the id of the invited player, here the guest's.
	EXPECT_TRUE(Platform->Calls().Last().Args.EndsWith(Platform->Guest().GetUserId()->ToString()));
}

TEST_F(FSocialInviteScreenTest, TheScreenClosesWhenTheCoopSetupGoesOffline)
{
	ASSERT_NE(OpenScreen(), nullptr);
	HostSocial()->SetMultiplayerState(ESocialMultiplayerState::Online);
	// The test sends the notification itself after setting the state, as the screen reacts to the
	// broadcast. The first one, for Online, must leave it open.
	HostSocial()->OnMultiplayerStateChanged.Broadcast();
	CoopFrame(2);
	EXPECT_TRUE(ScreenOpen());
	HostSocial()->SetMultiplayerState(ESocialMultiplayerState::Offline);
	HostSocial()->OnMultiplayerStateChanged.Broadcast();
	CoopFrame(30);
	EXPECT_FALSE(ScreenOpen());
}

TEST_F(FSocialCoopMatchTest, TheInvitationListFollowsTheReceivedInvitationsAtMostOnceASecond)
{
	USocialTestManager* Host = HostSocial();
	USocialTestManager* Client = ClientSocial();
	for (USocialTestManager* Social : {Host, Client})
	{
		Social->SetConnected(true);
		Social->SetFeaturesOn(true);
		Social->bMultiplayerUnlocked = true;
	}
	ASSERT_TRUE(CoopFrameUntil([&] { return Host->GetMultiplayerState() == ESocialMultiplayerState::Online && Client->GetMultiplayerState() == ESocialMultiplayerState::Online; }));
	Platform->Guest().GetState().Friends->ReadFriendsList(0, TEXT("default"), FOnReadFriendsListComplete());
	// Taken at the lobby device without a character, as an invitation waits elsewhere.
	Client->SetActiveLobbyDevice(ClientWorld->SpawnActor<ASocialTestLobbyDevice>());
	ServerSidePC()->GetPawn()->Destroy();
	// The host destroys the pawn, and the client's copy follows with replication.
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientPC()->GetPawn() == nullptr; }));

	FScopedTestViewport Viewport;
	double Now = 100.0;
	// The clock is static and is replaced by one that reads the local Now. It has to be put back
	// at the end, or later lists would call a lambda whose variable is gone.
	const TFunction<double()> SavedClock = USocialInvitationContainerWidget::Clock;
	USocialInvitationContainerWidget::Clock = [&Now] { return Now; };
	USocialTestInvitationContainer* List = CreateWidget<USocialTestInvitationContainer>(ClientPC(), USocialTestInvitationContainer::StaticClass());
	ASSERT_NE(List, nullptr);
	List->ItemClass = USocialInvitationItemWidget::StaticClass();
	// Going on screen builds the list for the first time, at 100.0 and still empty. The next build
	// may come at 101.0.
	List->AddToViewport();
	EXPECT_TRUE(List->GetInvitationWidgets().IsEmpty());

	HostSessions()->SendSessionInvite(0, USocialSessionManager::NAME_PrimarySession, Platform->Guest().GetUserId());
	// The invitation has already reached the session manager here, so an empty list below is due
	// to the waiting time alone.
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientSessions()->GetReceivedInvites().Num() == 1; }));
	Now = 100.5;
	List->ZRNTick(0.1f);
	EXPECT_TRUE(List->GetInvitationWidgets().IsEmpty()) << "within the second of the last build";
	// Exactly one second after the last build is enough. The step of 0.1 s passed to the tick
	// plays no part, as the clock decides.
	Now = 101.0;
	List->ZRNTick(0.1f);
	ASSERT_EQ(List->GetInvitationWidgets().Num(), 1);
	const FString SessionId = ClientSessions()->GetReceivedInvites()[0].SearchResult.GetSessionIdStr();
	EXPECT_NE(SessionId, TEXT("InvalidSession"));
	EXPECT_EQ(List->GetInvitationWidgets()[0]->GetSessionIdStr(), SessionId);

	// Rejecting removes the invitation from the session manager at once, but its widget stays
	// until the next build. The last one was at 101.0, so 101.5 still shows it and 102.0 does not.
	List->OnAcceptDecided(EInviteDecideType::Reject, SessionId);
	EXPECT_TRUE(ClientSessions()->GetReceivedInvites().IsEmpty());
	Now = 101.5;
	List->ZRNTick(0.1f);
	EXPECT_EQ(List->GetInvitationWidgets().Num(), 1);
	Now = 102.0;
	List->ZRNTick(0.1f);
	EXPECT_TRUE(List->GetInvitationWidgets().IsEmpty());
	List->RemoveFromParent();
	USocialInvitationContainerWidget::Clock = SavedClock;
}

TEST(FSocialInvitationPlatformTest, AnInvitationFromEpicInAnyCaseIsEpicsAndEveryOtherSteams)
{
	// Case is ignored, but the whole name has to match: "Epic " with a space at its end is not
	// trimmed and counts as Steam.
	const TPair<const TCHAR*, EGamePlatform> Cases[] = {{TEXT("Epic"), EGamePlatform::Epic}, {TEXT("EPIC"), EGamePlatform::Epic}, {TEXT("Steam"), EGamePlatform::Steam}, {TEXT(""), EGamePlatform::Steam}, {TEXT("Epic "), EGamePlatform::Steam}};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(USocialInvitationContainerWidget::PlatformOfInvitation(Case.Key), Case.Value) << Case.Key;
	}
}
