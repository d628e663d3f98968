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
#include "UI/SocialInviteWidget.h"
#include "ZRNScreenManager.h"

namespace
{
	const FName HostPeerName(TEXT("CoopHostPeer"));
	const FName GuestPeerName(TEXT("CoopGuestPeer"));

	class FSocialCoopSessionTest : public FSocialNetTest
	{
	protected:
		virtual void SetUp() override
		{
			SavedSubsystemName = USocialConfig::OnlineSubSystemName;
			SavedSessionSubsystemName = USocialConfig::OnlineSubSystemForSessionName;
			Platform = MakeUnique<FOnlineTestPlatform>(HostPeerName, GuestPeerName);
			UsePeer(HostPeerName);
			FSocialNetTest::SetUp();
			// Both instances started on the host's peer (one process): the client's managers are
			// made again on the guest's, as its own process would have them.
			FOnlineTestPeer& HostPeer = Platform->Host();
			UCorvainSocialManager* Client = ClientSocial();
			for (UObject* Old : {static_cast<UObject*>(Client->SessionManager), static_cast<UObject*>(Client->PartyManager)})
			{
				HostPeer.GetState().Sessions->ClearOnSessionInviteReceivedDelegates(Old);
				HostPeer.GetState().Sessions->ClearOnSessionUserInviteAcceptedDelegates(Old);
				HostPeer.GetState().Sessions->ClearOnDestroySessionCompleteDelegates(Old);
				HostPeer.GetState().Sessions->ClearOnUnregisterPlayersCompleteDelegates(Old);
				HostPeer.GetState().Party->ClearOnPartyInviteAcceptedDelegates(Old);
				HostPeer.GetState().Party->ClearOnPartyDataReceivedDelegates(Old);
			}
			UsePeer(GuestPeerName);
			Client->SessionManager = NewObject<USocialSessionManager>(Client);
			Client->SessionManager->Initialize(Client);
			Client->PartyManager = NewObject<USocialPartyManager>(Client);
			Client->PartyManager->Initialize(Client);
		}

		virtual void TearDown() override
		{
			FSocialNetTest::TearDown();
			Platform.Reset();
			USocialConfig::OnlineSubSystemName = SavedSubsystemName;
			USocialConfig::OnlineSubSystemForSessionName = SavedSessionSubsystemName;
		}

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
				Platform->Pump();
			}
		}
		bool CoopFrameUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames = 120)
		{
			for (int32 Index = 0; Index < MaxFrames && !Predicate(); ++Index)
			{
				CoopFrame();
			}
			return Predicate();
		}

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
			BeforePeerTick = [this](bool bServer) {
				for (UGameInstance* Instance : {ServerGameInstance, ClientGameInstance})
				{
					ULocalPlayer* Player = Instance != nullptr ? Instance->GetFirstGamePlayer() : nullptr;
					if (Player != nullptr && !Player->GetCachedUniqueNetId().IsValid())
					{
						const TCHAR* Id = Instance == ServerGameInstance ? TEXT("1001") : TEXT("1002");
						Player->SetCachedUniqueNetId(FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(Id, FName(TEXT("Steam")))));
					}
				}
			};
			FSocialCoopSessionTest::SetUp();
		}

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
	EXPECT_EQ(Ids[1], ClientState->GetUniqueId().GetUniqueNetId());

	// The host in Online opens a match and adds both players, then the partner leaves.
	USocialTestManager* Social = HostSocial();
	Social->SetConnected(true);
	Social->SetFeaturesOn(true);
	Social->SetMultiplayerState(ESocialMultiplayerState::Online);
	ASSERT_TRUE(CoopFrameUntil([&] { return Social->GetMatchPlayers().Num() == 2; }));
	EXPECT_EQ(Social->GetActiveMatch(), TEXT("DummyMatchId"));
	EXPECT_EQ(Social->GetMultiplayerState(), ESocialMultiplayerState::Online);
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
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientPC()->GetPawn() == nullptr; }));
	USocialStateObserver* Observer = NewObject<USocialStateObserver>();
	Observer->AddToRoot();
	Observer->Watch(Client);

	HostSessions()->SendSessionInvite(0, USocialSessionManager::NAME_PrimarySession, Platform->Guest().GetUserId());
	ASSERT_TRUE(CoopFrameUntil([&] { return Client->GetInviteAcceptDecide() != nullptr && Client->GetInviteAcceptDecide()->IsInviteShown(); }));
	EXPECT_EQ(ClientSessions()->GetUnNotifiedInviteCount(), 0);
	Client->GetInviteAcceptDecide()->OnDecided(EInviteDecideType::Accept);
	ASSERT_TRUE(CoopFrameUntil([&] { return !ClientGameInstance->GetWorldContext()->TravelURL.IsEmpty(); }));
	CoopFrameUntil([&] { return Client->GetMultiplayerState() == ESocialMultiplayerState::Online; });
	EXPECT_EQ(Observer->Seen, (TArray<ESocialMultiplayerState>{ESocialMultiplayerState::LeavingGameSession, ESocialMultiplayerState::LeavingGameSession, ESocialMultiplayerState::JoiningGameSession,
		ESocialMultiplayerState::Online, ESocialMultiplayerState::Online}));
	EXPECT_EQ(ClientGameInstance->GetWorldContext()->TravelURL, FString::Printf(TEXT("127.0.0.1:%d"), Platform->GetHostGamePort()));
	EXPECT_EQ(Client->GetActiveGameSession(), FName(*HostSessions()->GetSessionInterface()->GetNamedSession(USocialSessionManager::NAME_PrimarySession)->GetSessionIdStr()));
	ClientGameInstance->GetWorldContext()->TravelURL.Reset();
	Observer->RemoveFromRoot();
}

TEST_F(FSocialCoopMatchTest, APlayerNamingAnIdAlreadyInTheGameIsLeftOutOfTheMatchList)
{
	// A peer's login is its own claim; a second player with the host's id does not stand in for it.
	ServerSidePC()->PlayerState->SetUniqueId(FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(TEXT("1001"), FName(TEXT("Steam")))));
	EXPECT_EQ(HostMatchCandidates(), (TArray<FString>{TEXT("Steam:1001")}));
	// Spectators, bots and nameless players are no match players.
	ServerSidePC()->PlayerState->SetUniqueId(FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(TEXT("1002"), FName(TEXT("Steam")))));
	ServerSidePC()->PlayerState->SetIsSpectator(true);
	EXPECT_EQ(HostMatchCandidates(), (TArray<FString>{TEXT("Steam:1001")}));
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
	ASSERT_TRUE(CoopFrameUntil([&] { return HostParties()->GetPartyState(Party) == ESocialPartyState::Active && HostSessions()->GetSessionState(Session) == ESocialSessionState::Active; }));

	ASSERT_TRUE(HostParties()->StartInvite(Platform->Guest().GetUserId()->ToString()));
	EXPECT_EQ(Platform->CountCalls(TEXT("SendInvitation")), 1);
	// An id made from text carries no peer of the test platform, which delivers only to the
	// guest's own id: the invitation arrives as the platform would bring it.
	const TSharedPtr<const FOnlineParty> HostsParty = Platform->Host().GetState().Party->GetParty(*Platform->Host().GetUserId(), IOnlinePartySystem::GetPrimaryPartyTypeId());
	ASSERT_TRUE(HostsParty.IsValid());
	Platform->Guest().GetState().Party->ReceiveInvite(MakeShared<const FOnlineTestJoinInfo>(HostsParty->PartyId, Platform->Host().GetUserId(), TEXT("Host")));
	ASSERT_TRUE(Platform->Guest().AcceptPartyInvite());
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientParties()->HasPendingInvite(); }));
	const IOnlinePartyJoinInfoConstRef Invite = ClientParties()->ConsumePendingInvite();
	const FName JoinedParty(*Invite->GetPartyId()->ToString());
	ClientParties()->JoinParty(Invite);
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientParties()->GetPartyState(JoinedParty) == ESocialPartyState::Active; }));
	EXPECT_EQ(ClientParties()->GetPartyState(Party), ESocialPartyState::DoesNotExist) << "the joined party is keyed by its id";

	// The host's game session becomes the active one: its id goes out in the party data.
	HostSocial()->SetActiveGameSession(Session);
	ASSERT_TRUE(CoopFrameUntil([&] { return !ClientParties()->GetPartyGameSessionId(JoinedParty).IsEmpty(); }));
	const FString SessionId = ClientParties()->GetPartyGameSessionId(JoinedParty);
	EXPECT_EQ(SessionId, Platform->Host().GetState().Sessions->GetNamedSession(Session)->GetSessionIdStr());

	ClientSessions()->JoinSessionById(SessionId);
	EXPECT_EQ(ClientSessions()->GetSessionState(FName(*SessionId)), ESocialSessionState::Joining);
	ASSERT_TRUE(CoopFrameUntil([&] { return ClientSessions()->GetSessionState(FName(*SessionId)) == ESocialSessionState::Active; }));
	EXPECT_EQ(ClientGameInstance->GetWorldContext()->TravelURL, FString::Printf(TEXT("127.0.0.1:%d"), Platform->GetHostGamePort()));
	ClientGameInstance->GetWorldContext()->TravelURL.Reset();
}

TEST_F(FSocialCoopSessionTest, TheHostsAdvertisedKeysAreSentOnceWhenItsLobbyConditionChanges)
{
	const FName Session = USocialSessionManager::NAME_PrimarySession;
	HostSessions()->CreateSession(Session);
	ASSERT_TRUE(CoopFrameUntil([&] { return HostSessions()->GetSessionState(Session) == ESocialSessionState::Active; }));
	CoopFrame(5);
	const int32 Before = Platform->CountCalls(TEXT("UpdateSession"));
	CoopFrame(5);
	EXPECT_EQ(Platform->CountCalls(TEXT("UpdateSession")), Before) << "nothing changed";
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
	EXPECT_EQ(Platform->CountCalls(TEXT("UpdateSession")), Before + 1);
	const FOnlineSessionSettings& Updated = Platform->Host().GetState().Sessions->GetNamedSession(Session)->SessionSettings;
	EXPECT_TRUE(Updated.bAllowJoinInProgress);
	EXPECT_EQ(Updated.Settings.Find(USocialSessionManager::NAME_NotInLobbyDevice)->Data, FVariantData(false));
	EXPECT_EQ(Updated.Settings.Find(USocialSessionManager::NAME_InJoinableArea)->Data, FVariantData(true));
	EXPECT_EQ(USocialSessionManager::StringSetting(Updated, SETTING_MAPNAME), ServerWorld->GetMapName());
}

TEST_F(FSocialCoopSessionTest, TheInviteScreenOpensOnceAndClosingItLetsItOpenAgain)
{
	HostSocial()->InviteSelectClass = USocialInviteWidget::StaticClass();
	EXPECT_FALSE(ClientParties()->StartInvite()) << "no invite class on the client";
	const int32 Before = NumScreens(ServerWorld);
	ASSERT_TRUE(HostParties()->StartInvite());
	EXPECT_EQ(NumScreens(ServerWorld), Before + 1);
	EXPECT_FALSE(HostParties()->StartInvite()) << "the screen is open already";
	EXPECT_EQ(NumScreens(ServerWorld), Before + 1);
	Cast<USocialInviteWidget>(Screens(ServerWorld)->GetScreenByClass(USocialInviteWidget::StaticClass()))->CloseWidget(false);
	CoopFrame(30);
	EXPECT_EQ(Screens(ServerWorld)->GetScreenByClass(USocialInviteWidget::StaticClass()), nullptr);
	EXPECT_TRUE(HostParties()->StartInvite());
}
