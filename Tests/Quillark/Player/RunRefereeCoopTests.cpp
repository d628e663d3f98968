// The run's report on a co-op client, where the host may end the game first.
#include "Game/Debug/RunReferee.h"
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
