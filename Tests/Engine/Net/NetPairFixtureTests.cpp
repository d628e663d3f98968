/*
 * Tests the paired-world fixture itself: that a derived test can choose the game mode and game
 * state classes, that advancing time fires timers in both worlds, and that a drop filter set by a
 * test body is not called during teardown.
 */
#include "Net/NetPairTest.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameState.h"
#include "GameFramework/PlayerState.h"
#include "NetTestActor.h"
#include "TimerManager.h"

namespace
{
	class FChosenClassesTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.GameModeClass = AGameMode::StaticClass();
			InOptions.GameStateClass = ANetTestGameState::StaticClass();
		}
	};

	// Counts the calls the link's drop filter gets once the test body has returned.
	class FFilterAfterBodyTest : public FNetPairTest
	{
	protected:
		virtual void TearDown() override
		{
			// Set before the base teardown, so that filter calls made while the connections close
			// are the ones counted.
			bBodyEnded = true;
			FNetPairTest::TearDown();
			EXPECT_EQ(FilterCallsAfterBody, 0) << "a filter may capture the body's locals, gone by now";
		}

		bool bBodyEnded = false;
		int32 FilterCallsAfterBody = 0;
	};
}

TEST_F(FChosenClassesTest, RunsTheChosenGameModeAndGameStateWithAHostAndAClient)
{
	EXPECT_EQ(ServerWorld->GetAuthGameMode()->GetClass(), AGameMode::StaticClass());
	AGameStateBase* Server = ServerGameState();
	ASSERT_NE(Server, nullptr);
	EXPECT_EQ(Server->GetClass(), ANetTestGameState::StaticClass());
	EXPECT_EQ(Server->AuthorityGameMode, ServerWorld->GetAuthGameMode());
	EXPECT_EQ(ServerWorld->GetAuthGameMode()->GameState, Server);

	AGameStateBase* Client = ReplicateToClient<AGameStateBase>(Server);
	ASSERT_NE(Client, nullptr);
	EXPECT_EQ(Client->GetClass(), ANetTestGameState::StaticClass());
	EXPECT_EQ(ClientGameState(), Client);

	ASSERT_NE(HostPC(), nullptr);
	EXPECT_TRUE(HostPC()->IsLocalController());
	// The host's controller belongs to the local player in the server world; the other one stands
	// there for the remote client.
	EXPECT_NE(HostPC(), ServerSidePC());
	EXPECT_TRUE(ClientPC()->IsLocalController());
	// Two players are the host and the client. The client's list is filled by replication, so it
	// is waited for, while the server's can be read directly.
	ASSERT_TRUE(StepUntil([&] { return Client->PlayerArray.Num() == 2; }));
	EXPECT_EQ(Server->PlayerArray.Num(), 2);
	// The game instances lead to their worlds, as game code expects.
	EXPECT_EQ(ServerGameInstance->GetWorld(), ServerWorld);
	EXPECT_EQ(ClientGameInstance->GetWorld(), ClientWorld);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(Client, EGetWorldErrorMode::ReturnNull), ClientWorld);
}

TEST_F(FNetPairTest, AdvanceTimeRunsTheTimersOfBothWorlds)
{
	int32 ServerFired = 0;
	int32 ClientFired = 0;
	FTimerHandle ServerHandle;
	FTimerHandle ClientHandle;
	ServerWorld->GetTimerManager().SetTimer(ServerHandle, FTimerDelegate::CreateLambda([&] { ++ServerFired; }), 0.25f, false);
	ClientWorld->GetTimerManager().SetTimer(ClientHandle, FTimerDelegate::CreateLambda([&] { ++ClientFired; }), 0.25f, false);

	AdvanceTime(0.2f);
	EXPECT_EQ(ServerFired, 0);
	// 0.2 s stays short of the 0.25 s timer, and 0.2 + 0.06 = 0.26 s passes it. The timers do not
	// loop, so each count stops at 1.
	AdvanceTime(0.06f);
	EXPECT_EQ(ServerFired, 1);
	EXPECT_EQ(ClientFired, 1);
}

TEST_F(FFilterAfterBodyTest, TearDownClosesTheConnectionsWithoutTheBodysDropFilter)
{
	int32 Seen = 0;
	Link->DropFilter = [this, &Seen](FInProcessNetLink::EDirection, const TArray<uint8>&)
	{
		// This branch must come first and touch only fixture members: Seen is a local of the test
		// body, and its captured reference dangles once the body has returned.
		if (bBodyEnded)
		{
			++FilterCallsAfterBody;
			return false;
		}
		++Seen;
		return false;
	};
	Step(2);
	// Shows that the filter really was in use, so a count of zero after the body means it was
	// taken away, not that it never ran.
	EXPECT_GT(Seen, 0);
}
