/*
 * Asks the multiplayer query functions for answers in two settings: a host and a client joined
 * over an in-process link, and one standalone world without a network. The context object passed
 * to a query decides which machine's world answers, so the joined tests pass the server's or the
 * client's game state. A test changes player states, connection counters or the link and then
 * reads the queries back. Values written straight into a connection or a server-side player state
 * show at once on that side, while effects that travel over the link need stepped frames first.
 */
#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerState.h"
#include "GameFramework/PlayerState.h"
#include "MultiplayerTestGameMode.h"
#include "Net/NetPairTest.h"
#include "UObject/Package.h"

namespace
{
	using UStatics = UCorvainMultiplayerStatics;

	// A co-op session of the test game mode: host and client each have a player.
	class FCoopStaticsTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.GameModeClass = AMultiplayerTestGameMode::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// The client's game state arrives by replication, so it is null for the first frames
			// and may list one player before the other. Waiting for both entries keeps a test from
			// counting a half-finished join.
			ASSERT_TRUE(StepUntil([&] { return ClientGameState() != nullptr && ClientGameState()->PlayerArray.Num() == 2; }));
			Step(2);
		}

	public:
		// The server's own copy of the client's player, so a change to it is seen by server
		// queries without waiting for replication.
		APlayerState* RemotePlayerOnServer() const { return ServerSidePC()->PlayerState; }

		// What the game mode keeps of a player who left: a player state outside the player array.
		void KeepForReconnection(const FString& Name)
		{
			APlayerState* Kept = ServerWorld->SpawnActor<APlayerState>();
			Kept->SetPlayerName(Name);
			// A spawned player state enters the game state's player array by itself. It is taken
			// out again so that only the inactive list holds it.
			ServerGameState()->RemovePlayerState(Kept);
			ServerWorld->GetAuthGameMode<AGameMode>()->InactivePlayerArray.Add(Kept);
		}

		// Undoes any of the cases without knowing which one ran: flags, name, replication and kept
		// player states all go back, so the next case starts from two playing players.
		void Restore(APlayerState& PlayerState, const FString& Name)
		{
			PlayerState.bIsSpectator = PlayerState.bIsABot = PlayerState.bIsInactive = PlayerState.bFromPreviousLevel = false;
			PlayerState.SetPlayerName(Name);
			PlayerState.SetReplicates(true);
			TArray<APlayerState*>& Kept = ServerWorld->GetAuthGameMode<AGameMode>()->InactivePlayerArray;
			for (APlayerState* Entry : Kept)
			{
				Entry->Destroy();
			}
			// The array still points at the destroyed actors, so it is emptied before the next
			// query.
			Kept.Reset();
		}
	};

	// One world with no network: a single player plays alone.
	class FStandaloneStaticsTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// An engine is made only when the process has none; OwnEngine then tells TearDown that
			// there is one to give back.
			if (GEngine == nullptr)
			{
				OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
				OwnEngine->AddToRoot();
				GEngine = OwnEngine;
			}
			GameInstance = NewObject<UGameInstance>(GetTransientPackage());
			// The fixture is not a UObject, so its pointers do not keep anything alive; the root
			// set does.
			GameInstance->AddToRoot();
			FString Error;
			// The last argument holds back the player controller, which SpawnPlayActor makes once
			// the world has a game mode to log the player in.
			ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
			// The game option carries the class path of the test game mode, and SetGameMode picks
			// the class from it.
			const FURL URL(nullptr, *(FString(TEXT("Solo?game=")) + AMultiplayerTestGameMode::StaticClass()->GetPathName()), TRAVEL_Absolute);
			World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("Solo")));
			// The order matters: SetGameMode creates the mode through the game instance, actors
			// are initialized before the player logs in, and play begins last.
			World->SetGameInstance(GameInstance);
			World->SetGameMode(URL);
			World->InitializeActorsForPlay(URL);
			ASSERT_NE(Player->SpawnPlayActor(URL.ToString(true), Error, World), nullptr) << *Error;
			World->BeginPlay();
		}

		virtual void TearDown() override
		{
			World->DestroyWorld(false);
			GameInstance->RemoveFromRoot();
			if (OwnEngine != nullptr)
			{
				// Clears the global only if it still points at the engine made here, so an engine
				// set by someone else stays.
				GEngine = GEngine == OwnEngine ? nullptr : GEngine;
				OwnEngine->RemoveFromRoot();
			}
			// Runs after the roots are removed, so the objects of this test can go before the next
			// one starts.
			CollectGarbage(RF_NoFlags);
		}

		// Stays null when the process already had an engine.
		UEngine* OwnEngine = nullptr;
		UGameInstance* GameInstance = nullptr;
		UWorld* World = nullptr;
	};

	// Expects the answers for a context that leads to no world: false, zero, null or an empty
	// list. The hosting question is not among them, and What names the context in a failure
	// message.
	void ExpectNeutral(const UObject* Context, const TCHAR* What)
	{
		EXPECT_FALSE(UStatics::IsMultiplayer(Context)) << What;
		EXPECT_TRUE(UStatics::GetActivePlayerStates(Context).IsEmpty()) << What;
		EXPECT_FALSE(UStatics::HasMultiplayerConnection(Context)) << What;
		EXPECT_FALSE(UStatics::IsMultiplayerClient(Context)) << What;
		EXPECT_EQ(UStatics::GetRemoteNetConnection(Context), nullptr) << What;
		EXPECT_EQ(UStatics::GetPing(Context), 0.f) << What;
		EXPECT_EQ(UStatics::GetLoss(Context, true), 0.f) << What;
		EXPECT_EQ(UStatics::GetLoss(Context, false), 0.f) << What;
		EXPECT_EQ(UStatics::GetRate(Context, true), 0.f) << What;
		EXPECT_EQ(UStatics::GetSaturation(Context), 0.f) << What;
		EXPECT_EQ(UStatics::GetNetworkActorCount(Context, true), 0) << What;
		EXPECT_EQ(UStatics::GetRemoteRelevantActorCount(Context), 0) << What;
		EXPECT_EQ(UStatics::GetRemoteTotalActorCount(Context), 0) << What;
	}
}

TEST_F(FStandaloneStaticsTest, AStandaloneGameHostsAloneWithoutAConnection)
{
	AGameStateBase* GameState = World->GetGameState();
	ASSERT_NE(GameState, nullptr);
	ASSERT_EQ(ACorvainGameState::Get(GameState), GameState);

	// Hosting does not require a connection: a player alone has the authority of a host.
	EXPECT_TRUE(UStatics::IsHostingMultiplayer(GameState));
	ExpectNeutral(nullptr, TEXT("no context"));
	// A package is a valid object from which no world can be reached, which is a different path
	// from a null context.
	ExpectNeutral(GetTransientPackage(), TEXT("no world"));
	EXPECT_FALSE(UStatics::IsHostingMultiplayer(nullptr));

	// The one player is active, but one is not multiplayer; the rest answers as without a world.
	EXPECT_FALSE(UStatics::IsMultiplayer(GameState));
	// The size is asserted first, because the next line reads element 0.
	ASSERT_EQ(UStatics::GetActivePlayerStates(GameState).Num(), 1);
	EXPECT_EQ(UStatics::GetActivePlayerStates(GameState)[0], GameState->PlayerArray[0]);
	EXPECT_FALSE(UStatics::HasMultiplayerConnection(GameState));
	EXPECT_FALSE(UStatics::IsMultiplayerClient(GameState));
	EXPECT_EQ(UStatics::GetRemoteNetConnection(GameState), nullptr);
	EXPECT_EQ(UStatics::GetNetworkActorCount(GameState, true), 0);
}

TEST_F(FCoopStaticsTest, HostAndClientEachSeeTheOtherAsTheirRemoteConnection)
{
	AActor* OnServer = ServerGameState();
	AActor* OnClient = ClientGameState();
	ASSERT_NE(OnClient, nullptr);

	EXPECT_TRUE(UStatics::IsHostingMultiplayer(OnServer));
	EXPECT_FALSE(UStatics::IsMultiplayerClient(OnServer));
	EXPECT_TRUE(UStatics::HasMultiplayerConnection(OnServer));
	// Each machine answers with its own end of the link: here the server's connection object for
	// the client, below the client's connection object for the server.
	EXPECT_EQ(UStatics::GetRemoteNetConnection(OnServer), ServerSide());

	EXPECT_FALSE(UStatics::IsHostingMultiplayer(OnClient));
	EXPECT_TRUE(UStatics::IsMultiplayerClient(OnClient));
	EXPECT_TRUE(UStatics::HasMultiplayerConnection(OnClient));
	EXPECT_EQ(UStatics::GetRemoteNetConnection(OnClient), ClientSide());

	// Both players count on both machines, in the order of the player array.
	for (AActor* Context : {OnServer, OnClient})
	{
		EXPECT_TRUE(UStatics::IsMultiplayer(Context));
		const TArray<ACorvainPlayerState*> Active = UStatics::GetActivePlayerStates(Context);
		const TArray<APlayerState*>& Players = Context->GetWorld()->GetGameState()->PlayerArray;
		ASSERT_EQ(Active.Num(), 2);
		// The expected players come from the context's own world, so the client's copies are
		// compared with the client's array and not with the server's objects.
		EXPECT_EQ(Active[0], Players[0]);
		EXPECT_EQ(Active[1], Players[1]);
	}
}

TEST_F(FCoopStaticsTest, ALostConnectionStillMakesAClientAClientUntilTheEngineEndsItsGame)
{
	AGameStateBase* OnClient = ClientGameState();
	// Closing marks the connection at once, but the driver stays until frames are stepped, so the
	// two queries below still see a client.
	ClientSide()->Close();
	EXPECT_TRUE(UStatics::HasMultiplayerConnection(OnClient));
	EXPECT_TRUE(UStatics::IsMultiplayerClient(OnClient));
	Step(2);
	// The host forgets a closed client: it no longer has a remote connection.
	EXPECT_FALSE(UStatics::HasMultiplayerConnection(ServerGameState()));
	EXPECT_EQ(UStatics::GetLoss(ServerGameState(), true), 0.f);
	// At the end of the client's frame the engine heard of the lost connection: the client's
	// driver is gone and it travels back to the default map, as a client whose host left does.
	EXPECT_EQ(ClientWorld->GetNetDriver(), nullptr);
	// The world itself serves as context, which still works after its driver is gone.
	EXPECT_FALSE(UStatics::IsMultiplayerClient(ClientWorld));
	EXPECT_TRUE(ClientGameInstance->GetWorldContext()->TravelURL.EndsWith(TEXT("?closed")));
}

TEST_F(FCoopStaticsTest, OnlyPlayersThatAreReallyPlayingCount)
{
	struct FCase
	{
		const TCHAR* Name;
		// Runs on the server's copy of the remote player, and the queries are then asked on the
		// server too.
		TFunction<void(APlayerState&, FCoopStaticsTest&)> Change;
		// The two expectations are separate because the queries do not filter alike. An
		// unreplicated player still makes the game multiplayer but leaves 1 active player, while a
		// player state kept for reconnection under the same name in capitals leaves 2 active
		// players and yet no multiplayer.
		bool bMultiplayer;
		int32 ActivePlayers;
	};
	const FCase Cases[] = {
		{TEXT("both playing"), [](APlayerState&, FCoopStaticsTest&) {}, true, 2},
		{TEXT("spectator"), [](APlayerState& PS, FCoopStaticsTest&) { PS.bIsSpectator = true; }, false, 1},
		{TEXT("bot"), [](APlayerState& PS, FCoopStaticsTest&) { PS.bIsABot = true; }, false, 1},
		{TEXT("inactive"), [](APlayerState& PS, FCoopStaticsTest&) { PS.bIsInactive = true; }, false, 1},
		{TEXT("from the previous level"), [](APlayerState& PS, FCoopStaticsTest&) { PS.bFromPreviousLevel = true; }, false, 1},
		{TEXT("no name"), [](APlayerState& PS, FCoopStaticsTest&) { PS.SetPlayerName(FString()); }, false, 1},
		// Counted by the multiplayer question, but not an active player of the session.
		{TEXT("not replicated"), [](APlayerState& PS, FCoopStaticsTest&) { PS.SetReplicates(false); }, true, 1},
		{TEXT("kept for reconnection"), [](APlayerState& PS, FCoopStaticsTest& Test) { Test.KeepForReconnection(PS.GetPlayerName().ToUpper()); }, false, 2},
	};
	APlayerState* Remote = RemotePlayerOnServer();
	ASSERT_NE(Remote, nullptr);
	// Taken before the loop, because one case blanks the name and Restore has to put it back.
	const FString Name = Remote->GetPlayerName();
	// With an empty name to begin with, the case without a name would change nothing.
	ASSERT_FALSE(Name.IsEmpty());
	for (const FCase& Case : Cases)
	{
		Case.Change(*Remote, *this);
		EXPECT_EQ(UStatics::IsMultiplayer(Remote), Case.bMultiplayer) << Case.Name;
		EXPECT_EQ(UStatics::GetActivePlayerStates(Remote).Num(), Case.ActivePlayers) << Case.Name;
		Restore(*Remote, Name);
	}
}

TEST_F(FCoopStaticsTest, LossRateAndSaturationFollowTheConnectionCounters)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 InPackets, InLost, OutPackets, OutLost;
		// Whole percentages with the fraction cut off.
		float LossIn, LossOut;
	};
	// Incoming loss is measured against received plus lost packets: 2 lost and 1 received give 2
	// of 3, 66.67, cut to 66. Outgoing loss is measured against packets sent, which already
	// include the lost ones: 3 of 7 give 42.86, cut to 42. With none sent the divisor is one, so 2
	// losses read as 200.
	const FCase Cases[] = {
		{TEXT("nothing lost"), 40, 0, 40, 0, 0.f, 0.f},
		{TEXT("3 lost of 7 received"), 7, 3, 0, 0, 30.f, 0.f},
		{TEXT("truncated, not rounded"), 1, 2, 7, 3, 66.f, 42.f},
		{TEXT("nothing counted yet"), 0, 0, 0, 0, 0.f, 0.f},
		{TEXT("losses without a packet sent"), 0, 4, 0, 2, 100.f, 200.f},
	};
	UNetConnection* Connection = ServerSide();
	for (const FCase& Case : Cases)
	{
		// No frame is stepped between writing the counters and reading them, so real traffic
		// cannot change the numbers.
		Connection->InPackets = Case.InPackets;
		Connection->InPacketsLost = Case.InLost;
		Connection->OutPackets = Case.OutPackets;
		Connection->OutPacketsLost = Case.OutLost;
		EXPECT_EQ(UStatics::GetLoss(ServerGameState(), true), Case.LossIn) << Case.Name;
		EXPECT_EQ(UStatics::GetLoss(ServerGameState(), false), Case.LossOut) << Case.Name;
	}

	Connection->InBytesPerSecond = 1234;
	Connection->OutBytesPerSecond = 5678;
	EXPECT_EQ(UStatics::GetRate(ServerGameState(), true), 1234.f);
	EXPECT_EQ(UStatics::GetRate(ServerGameState(), false), 5678.f);
	// The host's ping is that of the player behind the remote connection, and its fraction is cut:
	// 42.9 reads as 42.
	Connection->PlayerController->PlayerState->ExactPing = 42.9f;
	EXPECT_EQ(UStatics::GetPing(ServerGameState()), 42.f);
}

TEST_F(FCoopStaticsTest, DroppedPacketsShowAsLossOnBothSides)
{
	UNetConnection* Client = ClientSide();
	// A connection restarts its packet counters after every stat period. A period of a million
	// seconds keeps that from happening during the test.
	Client->StatPeriod = ServerSide()->StatPeriod = 1.0e6f;
	Step(2);
	// Zeroed so that the ten packets below are all the client counts.
	Client->InPackets = Client->InPacketsLost = 0;
	// Of the next ten packets to the client the 2nd, 4th and 6th are lost; none after the tenth
	// arrives, so no later loss is noticed.
	int32 Seen = 0;
	Link->DropFilter = [&Seen](FInProcessNetLink::EDirection Direction, const TArray<uint8>&)
	{
		if (Direction != FInProcessNetLink::EDirection::ToClient)
		{
			// Packets to the server pass, so the client's acknowledgements still reach the host.
			return false;
		}
		// Counts from zero and includes the dropped packets, so indexes 1, 3 and 5 are the 2nd,
		// 4th and 6th packet.
		const int32 Index = Seen++;
		return Index >= 10 || Index == 1 || Index == 3 || Index == 5;
	};
	ASSERT_TRUE(StepUntil([&] { return Seen >= 10; }));
	Step(2);

	// Ten packets less three dropped leave seven. The client notices a loss as a gap in the
	// sequence when a later packet arrives, and the 7th to 10th reveal the last gap. 3 of 7 + 3 is
	// 30 percent.
	EXPECT_EQ(Client->InPackets, 7);
	EXPECT_EQ(Client->InPacketsLost, 3);
	EXPECT_EQ(UStatics::GetLoss(ClientGameState(), true), 30.f);
	// The host learns of its losses from the client's acknowledgements.
	const float HostLoss = UStatics::GetLoss(ServerGameState(), false);
	// Only bounds are checked, because the host's counters were not zeroed and include earlier
	// packets.
	EXPECT_GT(HostLoss, 0.f);
	EXPECT_LT(HostLoss, 100.f);
}

TEST_F(FCoopStaticsTest, ASaturatedLinkShowsOnTheHostOnly)
{
	// Before the host's first replication pass since the change nothing is tracked on the client.
	EXPECT_EQ(UStatics::GetSaturation(ClientGameState()), 0.f);
	const float Before = UStatics::GetSaturation(ServerGameState());
	EXPECT_EQ(Before, 0.f);

	// A link a few bytes a second wide stays saturated after every send.
	ServerSide()->CurrentNetSpeed = 10;
	// Four seconds at 60 frames a second, so that the host has many saturated replication passes
	// to measure.
	Step(240);
	const float Saturation = UStatics::GetSaturation(ServerGameState());
	// Saturation is a share from 0 to 1, not a percentage.
	EXPECT_GT(Saturation, 0.5f);
	EXPECT_LE(Saturation, 1.f);
	EXPECT_EQ(UStatics::GetSaturation(ClientGameState()), 0.f);
}

TEST_F(FCoopStaticsTest, ActorCountsComeFromTheHostsReplication)
{
	// The flag chooses between all replicated actors and only the active ones, which leaves out
	// dormant actors.
	const int32 All = UStatics::GetNetworkActorCount(ServerGameState(), true);
	EXPECT_EQ(All, Link->GetServerDriver()->GetNetworkObjectList().GetNumAll());
	EXPECT_EQ(UStatics::GetNetworkActorCount(ServerGameState(), false), Link->GetServerDriver()->GetNetworkObjectList().GetNumActive());
	EXPECT_GE(All, 5) << "game state, two player controllers, two player states";
	// Relevant actors are those with an open channel on the connection to the client, so this
	// number can differ from the total.
	EXPECT_EQ(UStatics::GetRemoteRelevantActorCount(ServerGameState()), ServerSide()->NumChannels());
	EXPECT_EQ(UStatics::GetRemoteTotalActorCount(ServerGameState()), All);
	// The client replicates nothing of its own.
	EXPECT_EQ(UStatics::GetNetworkActorCount(ClientGameState(), true), 0);
	EXPECT_EQ(UStatics::GetRemoteTotalActorCount(ClientGameState()), 0);
}

TEST_F(FCoopStaticsTest, PingFollowsTheRoundTripOfTheLink)
{
	Link->SetDelayFrames(FInProcessNetLink::EDirection::ToClient, 3);
	Link->SetDelayFrames(FInProcessNetLink::EDirection::ToServer, 3);
	// Two seconds of frames let samples taken before the delay lose their weight. Six frames at 60
	// a second are 100 ms, so the bound of 90 leaves a little room for averaging.
	Step(120);
	// Six frames of delay at 60 frames a second and at least a frame of turnaround.
	EXPECT_GE(UStatics::GetPing(ServerGameState()), 90.f);
	EXPECT_GE(UStatics::GetPing(ClientGameState()), 90.f);
	EXPECT_LT(UStatics::GetPing(ServerGameState()), 250.f);
}
