// Rows of the hostile-client table for a cinematic started for every player.
#include "HostileClientTest.h"

#include "CorvainMultiplayerStatics.h"
#include "Game/Cinematics/CinematicActor.h"
#include "GameFramework/PlayerState.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"

HOSTILE_CLIENT_ROW(AServerRelay, ServerCinematicEventTriggered);

namespace
{
	class FHostileCinematicTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			// Named players make a co-op game.
			HostPC()->PlayerState->SetPlayerName(TEXT("Hostess"));
			ServerSidePC()->PlayerState->SetPlayerName(TEXT("Guest"));
			ASSERT_TRUE(StepUntil([&] { return UCorvainMultiplayerStatics::IsMultiplayer(ClientWorld) && UCorvainMultiplayerStatics::IsMultiplayer(ServerWorld); }));
			HostCinematic = SpawnOnServer<ACinematicActor>();
			HostCinematic->SetReplicates(true);
			HostCinematic->bAlwaysRelevant = true;
			ClientCinematic = ReplicateToClient<ACinematicActor>(HostCinematic);
		}

		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		static const UCinematicManagerComponent* Manager(const APlayerController* Controller)
		{
			return Controller->FindComponentByClass<UCinematicManagerComponent>();
		}
		FString HostState() const { return FString::Printf(TEXT("runs %d checked %d"), HostCinematic->GetRunCount(), (int32)HostCinematic->GetLastStartCheck()); }

		ACinematicActor* HostCinematic = nullptr;
		ACinematicActor* ClientCinematic = nullptr;
	};
}

// A client's start of a cinematic for everyone goes through the host, which starts it for each
// machine's own player.
TEST_F(FHostileCinematicTest, AClientsStartRunsTheCinematicForEveryPlayer)
{
	ASSERT_NE(ClientCinematic, nullptr);
	EXPECT_TRUE(ClientCinematic->StartCinematic(ClientPC(), ClientPC()->GetPawn())) << "true at once";
	EXPECT_EQ(ClientCinematic->GetRunCount(), 0) << "the host decides";
	Step(20);
	EXPECT_EQ(HostCinematic->GetRunCount(), 1);
	EXPECT_EQ(Manager(HostPC())->CinematicActor, HostCinematic);
	EXPECT_EQ(ClientCinematic->GetRunCount(), 1);
	EXPECT_EQ(Manager(ClientPC())->CinematicActor, ClientCinematic);
}

TEST_F(FHostileCinematicTest, AStartForAnotherPlayerOrOfNoCinematicIsRefused)
{
	AServerRelay* Relay = OwnRelay();
	APlayerController* HostController = HostPC();
	const FHostileCall Cases[] = {
		{TEXT("a start naming the host's controller"), TEXT("LogServerRelay"), "not the caller's own controller",
			[&] { Relay->ServerCinematicEventTriggered(ClientCinematic, ClientCopy<APlayerController>(HostController), true); }, [this] { return HostState(); }},
		{TEXT("a start naming no controller"), TEXT("LogServerRelay"), "not the caller's own controller",
			[&] { Relay->ServerCinematicEventTriggered(ClientCinematic, nullptr, true); }, [this] { return HostState(); }},
		{TEXT("a start of no cinematic"), TEXT("LogServerRelay"), "no live cinematic of this world",
			[&] { Relay->ServerCinematicEventTriggered(nullptr, ClientPC(), true); }, [this] { return HostState(); }},
	};
	ExpectEachRefused(Cases);
}
