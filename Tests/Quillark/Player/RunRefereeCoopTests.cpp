// The run's report on a co-op client: where the host may end the game first, and the players'
// names both peers give.
#include "Game/Debug/RunReferee.h"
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
// whatever order a client's game state lists them in.
TEST_F(FPlayerCoopTest, BothPeersNameTheHostsPlayerFirst)
{
	AGameStateBase* ClientState = ClientWorld->GetGameState();
	ASSERT_NE(ClientState, nullptr);
	APlayerState* HostStateOnClient = HostOnClient()->GetPlayerState();
	// Listed after the client's own, as a client may receive them.
	ClientState->PlayerArray.Remove(HostStateOnClient);
	ClientState->PlayerArray.Add(HostStateOnClient);
	ARunReferee* ClientReferee = ClientWorld->SpawnActor<ARunReferee>();
	ARunReferee* HostReferee = ServerWorld->SpawnActor<ARunReferee>();
	ASSERT_NE(ClientReferee, nullptr);
	ASSERT_NE(HostReferee, nullptr);
	Step(2);
	const auto NameOf = [](const ARunReferee& Referee, const APawn* Pawn) {
		const ARunReferee::FPlayerRecord* Record =
			Referee.GetPlayers().FindByPredicate([Pawn](const ARunReferee::FPlayerRecord& Entry) { return Entry.Pawn.Get() == Pawn; });
		return Record != nullptr ? Record->Name : FString(TEXT("none"));
	};
	EXPECT_EQ(NameOf(*HostReferee, HostOnServer()), TEXT("Player_0"));
	EXPECT_EQ(NameOf(*HostReferee, ClientOnServer()), TEXT("Player_1"));
	EXPECT_EQ(NameOf(*ClientReferee, HostOnClient()), TEXT("Player_0"));
	EXPECT_EQ(NameOf(*ClientReferee, ClientOnClient()), TEXT("Player_1"));
	ClientReferee->Destroy();
	HostReferee->Destroy();
}
