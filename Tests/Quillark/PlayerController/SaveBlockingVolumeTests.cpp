// Save-blocking volumes: no resume point while any player stands in any of them.
#include "AIController.h"
#include "ControllerWorldTest.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/SuspendAndResume/SaveBlockingVolume.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/Pawn.h"

namespace
{
// Starts the world with the suspend-and-resume service and one possessed pawn. The tests ask the
// service, not the volume, whether saving is blocked, so they cover the whole way from overlap to
// service.
class FSaveBlockingVolumeTest : public FControllerWorldTest
{
protected:
	virtual void SetUp() override
	{
		StartWorld(true);
		Player = World->SpawnActor<APawn>();
		Controller->Possess(Player);
		Service = USuspendAndResume::Get(World);
		ASSERT_NE(Service, nullptr);
	}

	ASaveBlockingVolume* SpawnVolume() { return World->SpawnActor<ASaveBlockingVolume>(); }
	// Overlaps are sent by hand through the actor's own delegates, so no collision shapes or
	// movement are needed and a test can repeat or reorder them freely.
	static void Enter(ASaveBlockingVolume* Volume, AActor* Actor) { Volume->OnActorBeginOverlap.Broadcast(Volume, Actor); }
	static void Leave(ASaveBlockingVolume* Volume, AActor* Actor) { Volume->OnActorEndOverlap.Broadcast(Volume, Actor); }
	bool Blocked() const { return Service->IsSavingBlocked(); }

	APawn* Player = nullptr;
	USuspendAndResume* Service = nullptr;
};
} // namespace

TEST_F(FSaveBlockingVolumeTest, APlayerInsideBlocksResumePointsUntilItLeaves)
{
	ASaveBlockingVolume* Volume = SpawnVolume();
	Enter(Volume, Player);
	EXPECT_TRUE(Blocked());
	EXPECT_TRUE(Service->CanResumePointBeCreated().FailureReasons.Contains(TEXT("Saving Manually Blocked")));
	Enter(Volume, Player);
	// Two begins and one end must leave nothing behind; a plain counter would still stand at 1
	// here.
	Leave(Volume, Player);
	EXPECT_FALSE(Blocked()) << "a second begin of the same pawn counts once";

	// Other actors change nothing.
	APawn* Drone = World->SpawnActor<APawn>();
	AAIController* Brain = World->SpawnActor<AAIController>();
	Brain->Possess(Drone);
	APawn* Unpossessed = World->SpawnActor<APawn>();
	AActor* Projectile = World->SpawnActor<AActor>();
	// A pawn with an AI controller, one with no controller, an actor that is no pawn, and null.
	// The casts give the braced list a single element type.
	for (AActor* Other : {static_cast<AActor*>(Drone), static_cast<AActor*>(Unpossessed), Projectile, static_cast<AActor*>(nullptr)})
	{
		Enter(Volume, Other);
		EXPECT_FALSE(Blocked()) << (Other != nullptr ? *Other->GetName() : TEXT("none"));
	}
	// A pawn being destroyed neither blocks nor keeps a block.
	Enter(Volume, Player);
	// The pawn goes while it is inside, and the test sends no end overlap for it.
	Player->Destroy();
	EXPECT_FALSE(Blocked());
	APawn* Next = World->SpawnActor<APawn>();
	Controller->Possess(Next);
	Enter(Volume, Next);
	EXPECT_TRUE(Blocked());
	// The new pawn is still inside, so the block has to end with the volume itself.
	Volume->Destroy();
	EXPECT_FALSE(Blocked()) << "a gone volume stops counting";
}

TEST_F(FSaveBlockingVolumeTest, SavingStaysBlockedWhileAnyPlayerIsInAnyVolume)
{
	ASaveBlockingVolume* First = SpawnVolume();
	ASaveBlockingVolume* Second = SpawnVolume();
	APawn* Partner = World->SpawnActor<APawn>();
	// The partner needs a player controller of its own, since a pawn without one does not block.
	ACorvainPlayerController* PartnerController = World->SpawnActor<ACorvainPlayerController>();
	PartnerController->Possess(Partner);

	Enter(First, Player);
	Enter(First, Partner);
	Leave(First, Player);
	EXPECT_TRUE(Blocked()) << "the partner is still inside";
	Leave(First, Partner);
	EXPECT_FALSE(Blocked());

	Enter(First, Player);
	Enter(Second, Player);
	Leave(First, Player);
	EXPECT_TRUE(Blocked()) << "still in the overlapping volume";
	// A pawn that stopped being a player's while inside takes its block with it when it leaves.
	Controller->UnPossess();
	Leave(Second, Player);
	EXPECT_FALSE(Blocked());

	// The flag of other callers stays as it was.
	Service->BlockSaving(true);
	EXPECT_TRUE(Blocked());
	Service->BlockSaving(false);
	EXPECT_FALSE(Blocked());
}

// Uses the base fixture because StartWorld(false) brings up no service. The begin and the end must
// both get through without one.
TEST_F(FControllerWorldTest, WithoutASuspendAndResumeServiceVolumesChangeNothing)
{
	StartWorld(false);
	APawn* Player = World->SpawnActor<APawn>();
	Controller->Possess(Player);
	ASaveBlockingVolume* Volume = World->SpawnActor<ASaveBlockingVolume>();
	Volume->OnActorBeginOverlap.Broadcast(Volume, Player);
	Volume->OnActorEndOverlap.Broadcast(Volume, Player);
	EXPECT_EQ(USuspendAndResume::Get(World), nullptr);
}
