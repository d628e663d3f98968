// The run's report on a co-op client: where the host may end the game first, and the names
// both peers give the players and the pickups.
#include "Engine/NetDriver.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Debug/RunReferee.h"
#include "Net/NetGUIDCache.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "Logging/CapturedLog.h"
#include "PlayerCoopTest.h"
#include "PlayerTestTypes.h"

// The host ending the game first closes the link before the client's run ends: the client's
// report still gives its own player's movement corrections, as last seen while it was joined.
TEST_F(FPlayerCoopTest, AClientsRunReportKeepsItsMovementCorrectionsWhenTheHostLeavesFirst)
{
	ARunReferee* Referee = ClientWorld->SpawnActor<ARunReferee>();
	ASSERT_NE(Referee, nullptr);
	Step(3);
	FCapturedLog Log(TEXT("RunNet"));
	ServerSide()->Close();
	Step(3);
	Referee->Destroy();
	EXPECT_EQ(Log.CountLinesWith("movement corrections 0 in "), 1);
}

// Both peers number the players in the order the host gave them their ids, the host's first,
// whatever order a client's game state lists them in, also when the client's own player is there
// before the host's has arrived (as in a join, where the client's referee starts first), and
// when the host's pawn comes before its player state (states are sent seldom).
TEST_F(FPlayerCoopTest, BothPeersNameTheHostsPlayerFirst)
{
	enum class EHostArrival
	{
		ListedAfterTheClients,
		ListedLater,
		PawnBeforeItsState,
	};
	struct FCase
	{
		const char* Name;
		EHostArrival Arrival;
	};
	AGameStateBase* ClientState = ClientWorld->GetGameState();
	ASSERT_NE(ClientState, nullptr);
	APlayerState* HostStateOnClient = HostOnClient()->GetPlayerState();
	const auto NameOf = [](const ARunReferee& Referee, const APawn* Pawn) {
		const ARunReferee::FPlayerRecord* Record =
			Referee.GetPlayers().FindByPredicate([Pawn](const ARunReferee::FPlayerRecord& Entry) { return Entry.Pawn.Get() == Pawn; });
		return Record != nullptr ? Record->Name : FString(TEXT("none"));
	};
	const FCase Cases[] = {
		{"listed after the client's own", EHostArrival::ListedAfterTheClients},
		{"arriving after the client's referee started", EHostArrival::ListedLater},
		{"its pawn there before its state", EHostArrival::PawnBeforeItsState},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Listed after the client's own, as a client may receive them.
		ClientState->PlayerArray.Remove(HostStateOnClient);
		if (Case.Arrival == EHostArrival::ListedAfterTheClients)
		{
			ClientState->PlayerArray.Add(HostStateOnClient);
		}
		if (Case.Arrival == EHostArrival::PawnBeforeItsState)
		{
			HostOnClient()->SetPlayerState(nullptr);
		}
		ARunReferee* ClientReferee = ClientWorld->SpawnActor<ARunReferee>();
		ARunReferee* HostReferee = ServerWorld->SpawnActor<ARunReferee>();
		ASSERT_NE(ClientReferee, nullptr);
		ASSERT_NE(HostReferee, nullptr);
		Step(2);
		if (Case.Arrival == EHostArrival::PawnBeforeItsState)
		{
			// Named already, and not again once the state comes.
			EXPECT_EQ(NameOf(*ClientReferee, ClientOnClient()), TEXT("Player_1"));
			HostOnClient()->SetPlayerState(HostStateOnClient);
		}
		if (Case.Arrival != EHostArrival::ListedAfterTheClients)
		{
			ClientState->PlayerArray.Add(HostStateOnClient);
			Step(2);
		}
		EXPECT_EQ(NameOf(*HostReferee, HostOnServer()), TEXT("Player_0"));
		EXPECT_EQ(NameOf(*HostReferee, ClientOnServer()), TEXT("Player_1"));
		EXPECT_EQ(NameOf(*ClientReferee, HostOnClient()), TEXT("Player_0"));
		EXPECT_EQ(NameOf(*ClientReferee, ClientOnClient()), TEXT("Player_1"));
		EXPECT_EQ(ClientReferee->GetPlayers().Num(), 2);
		ClientReferee->Destroy();
		HostReferee->Destroy();
		Step(1);
	}
}

// Each peer names a pickup by the id the host gave it, and the host tells whether it sent the
// collection to its client: one the client was never sent, the client cannot record. A client
// names its players only once it has both (a player's state is sent seldom): one that joined a
// moment ago may hear a collection before, and records it once the collector is named.
TEST_F(FPlayerCoopTest, BothPeersNameAPickupByTheHostsNetIdAndTheHostTellsWhetherItSentIt)
{
	struct FCase
	{
		const char* Name;
		bool bSentToClient;
		bool bHeardBeforePlayersNamed;
	};
	const FCase Cases[] = {
		{"sent", true, false},
		{"kept from the client", false, false},
		{"heard before the client named its players", true, true},
	};
	AGameStateBase* ClientState = ClientWorld->GetGameState();
	ASSERT_NE(ClientState, nullptr);
	APlayerState* HostStateOnClient = HostOnClient()->GetPlayerState();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		if (Case.bHeardBeforePlayersNamed)
		{
			ClientState->PlayerArray.Remove(HostStateOnClient);
		}
		ARunReferee* ClientReferee = ClientWorld->SpawnActor<ARunReferee>();
		ARunReferee* HostReferee = ServerWorld->SpawnActor<ARunReferee>();
		ASSERT_NE(ClientReferee, nullptr);
		ASSERT_NE(HostReferee, nullptr);
		// Far from both players: only the collection below takes it.
		ACollectibleBase* Pickup = ServerWorld->SpawnActor<ACollectibleBase>(APlayerTestPickup::StaticClass(), FTransform(FVector(5000.f, 5000.f, 0.f)));
		ASSERT_NE(Pickup, nullptr);
		ASSERT_NE(ReplicateToClient<ACollectibleBase>(Pickup), nullptr);
		Pickup->bOnlyRelevantToOwner = !Case.bSentToClient;
		Step(2);
		const uint32 NetId = Pickup->GetNetDriver()->GetGuidCache().FindRef(Pickup).NetId;
		ASSERT_NE(NetId, 0u);
		FCapturedLog Log(TEXT("RunNet"));
		Pickup->Collect(HostOnServer(), false);
		Step(4);
		if (Case.bHeardBeforePlayersNamed)
		{
			EXPECT_TRUE(ClientReferee->GetPlayers().IsEmpty());
			ClientState->PlayerArray.Add(HostStateOnClient);
			Step(2);
		}
		const std::string Id = "collected net id " + std::to_string(NetId);
		EXPECT_EQ(Log.CountLinesWith((Id + (Case.bSentToClient ? ", sent to 1 of 1 clients" : ", sent to 0 of 1 clients")).c_str()), 1);
		// The host's line and, when it was sent, the client's, both naming the host's player.
		EXPECT_EQ(Log.CountLinesWith(("Player_0 " + Id).c_str()), Case.bSentToClient ? 2 : 1);
		EXPECT_EQ(ClientReferee->GetPickups().Num(), Case.bSentToClient ? 1 : 0);
		ClientReferee->Destroy();
		HostReferee->Destroy();
		Step(2);
	}
}
