// The auto-pilot of a co-op client: it drives the client's own character, which the host then
// has move too, and its idle teleport reaches the host as a transform the host never issued.
#include "Game/Components/CollectibleBase.h"
#include "Logging/CapturedLog.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "NavFloorCoopTest.h"

namespace
{
	class FAutoPilotCoopTest : public FNavFloorCoopTest
	{
	protected:
		virtual void TearDown() override
		{
			APlayerCharacter::SetAutoPilotEnabled(false);
			FNavFloorCoopTest::TearDown();
		}
	};
}

TEST_F(FAutoPilotCoopTest, TheClientsAutoPilotMovesItsCharacterAndItsIdleTeleportIsRefused)
{
	// The host's own auto-pilot stays out of it.
	HostOnServer()->bCinematicMode = true;
	const FVector Start = ClientOnServer()->GetActorLocation();
	ACollectibleBase* Pickup = ServerWorld->SpawnActor<ACollectibleBase>(APlayerTestPickup::StaticClass(), FTransform(Start + FVector(500.f, 0.f, 0.f)));
	ASSERT_NE(Pickup, nullptr);
	ASSERT_NE(ReplicateToClient<ACollectibleBase>(Pickup), nullptr);
	APlayerCharacter::SetAutoPilotEnabled(true);
	EXPECT_TRUE(StepUntil([&] { return FVector::Dist2D(ClientOnServer()->GetActorLocation(), Start) > 300.f; }, 300))
		<< "the host moves the client's character as its auto-pilot walks it";
	EXPECT_EQ(ClientOnClient()->AITargetCollectible.Get(), ClientCopy<ACollectibleBase>(Pickup));

	// Stuck for more than 6 s: the client asks to be put at its target raised by 150.
	APlayerCharacter& Pilot = *ClientOnClient();
	Pilot.AITargetLocation = ClientOnClient()->GetActorLocation() + FVector(0.f, 0.f, 2000.f);
	Pilot.AIIdleTimer = 6.1f;
	FCapturedLog Log(TEXT("LogTemp"));
	FPlayerCharacterTestAccess::HandleStuck(*ClientOnClient(), 0.f, 1.f / 60.f);
	EXPECT_EQ(Pilot.AIState, EPlayerAIState::Idle);
	Step(10);
	EXPECT_EQ(Log.CountLinesWith("refused a client's transform"), 1) << "no teleport of the host's put it there";
	EXPECT_LT(ClientOnServer()->GetActorLocation().Z, 1000.f);
	EXPECT_LT(ClientOnClient()->GetActorLocation().Z, 1000.f) << "the client stays where the host has it";
}
