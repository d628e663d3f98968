// The room connector finder: the rooms either side of a passage, nearest first, joined once.
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Game/Components/RoomConnectorFinder.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "RoomSideWorldTest.h"

namespace
{
	// Places a finder on a bare passage actor, lets it tick and reads which rooms it took for its
	// two sides. The passage's facing decides the sides: the room behind becomes the finder's own,
	// the one ahead the connected room. A pair with two real rooms is also entered in the game
	// state's activation manager, where the tests look it up.
	class FRoomConnectorTest : public FRoomSideWorldTest
	{
	protected:
		URoomConnectorFinder* SpawnConnector(const FVector& Location, const FRotator& Facing)
		{
			// A plain actor has no root and so no place of its own. The root comes first, then the
			// move, and the finder is registered last, when the passage already stands and faces
			// as asked.
			AActor* Passage = World->SpawnActor<AActor>();
			USceneComponent* Root = NewObject<USceneComponent>(Passage, TEXT("Root"));
			Passage->SetRootComponent(Root);
			Root->RegisterComponent();
			Passage->SetActorLocationAndRotation(Location, Facing);
			URoomConnectorFinder* Finder = NewObject<URoomConnectorFinder>(Passage, TEXT("Connector"));
			Finder->RegisterComponent();
			return Finder;
		}

		URadudRoomActivationManager* Activation() const { return GameState()->GetRoomActivationManager(); }
	};
}

TEST_F(FRoomConnectorTest, APassageJoinsTheRoomsNextToItOnceAndStopsLooking)
{
	ASSERT_NE(Activation(), nullptr);
	// Between rooms 0 and 1, facing room 1: room 2 also lies ahead within 8000 units.
	URoomConnectorFinder* Finder = SpawnConnector(FVector(600.f, 0.f, 0.f), FRotator::ZeroRotator);
	EXPECT_TRUE(Finder->IsComponentTickEnabled());
	Step(70);
	EXPECT_EQ(Finder->GetMyRoomIndex(), 0);
	EXPECT_EQ(Finder->GetConnectedRoom(), 1);
	EXPECT_TRUE(Activation()->AreRoomsManuallyConnected(0, 1));
	EXPECT_FALSE(Activation()->AreRoomsManuallyConnected(0, 2)) << "the nearest room ahead, not the farthest";
	EXPECT_FALSE(Finder->IsComponentTickEnabled()) << "found for good";

	// The same spot turned by 180 degrees swaps the sides: the pair is now 1 and 0, which the
	// manager already holds as 0 and 1.
	URoomConnectorFinder* Facing = SpawnConnector(FVector(600.f, 0.f, 0.f), FRotator(0.f, 180.f, 0.f));
	Step(70);
	EXPECT_EQ(Facing->GetMyRoomIndex(), 1);
	EXPECT_EQ(Facing->GetConnectedRoom(), 0);
	EXPECT_FALSE(Facing->IsComponentTickEnabled()) << "an existing pair is not added again";
}

TEST_F(FRoomConnectorTest, NothingBehindPairsTheFirstRoomAheadWithNoRoomAndConnectsNothing)
{
	// Facing along X from -2000, every room lies ahead. The own side stays -1, yet the search
	// still ends.
	URoomConnectorFinder* Finder = SpawnConnector(FVector(-2000.f, 0.f, 0.f), FRotator::ZeroRotator);
	Step(70);
	EXPECT_EQ(Finder->GetMyRoomIndex(), -1);
	EXPECT_EQ(Finder->GetConnectedRoom(), 0);
	EXPECT_FALSE(Finder->IsComponentTickEnabled());
	EXPECT_FALSE(Activation()->AreRoomsManuallyConnected(-1, 0));

	URoomConnectorFinder* Inactive = SpawnConnector(FVector(600.f, 0.f, 0.f), FRotator::ZeroRotator);
	Inactive->Deactivate();
	// Deactivating also stops the tick, so it is switched on again: now the inactive state alone
	// keeps the finder from pairing rooms 0 and 1 here.
	Inactive->SetComponentTickEnabled(true);
	Step(70);
	EXPECT_EQ(Inactive->GetConnectedRoom(), -1) << "an inactive finder finds nothing";
}
