// The shoulder droid hears every player interaction the game state reports, .
#include "CorvainGameState.h"
#include "Game/Components/ShoulderDroidComponent.h"
#include "PickupWorldTest.h"

namespace
{
	class FShoulderDroidTest : public FPickupWorldTest
	{
	};
}

TEST_F(FShoulderDroidTest, ItsPlayerInteractIsBoundToTheGameStatesInteractions)
{
	ACorvainGameState* GameState = ACorvainGameState::Get(World);
	ASSERT_NE(GameState, nullptr);
	AActor* Owner = World->SpawnActor<AActor>();
	UShoulderDroidComponent* Droid = NewObject<UShoulderDroidComponent>(Owner);
	// The owner stands in a world already running, so registering starts play for the component at
	// once; the binding is looked for after that.
	Droid->RegisterComponent();
	ASSERT_TRUE(Droid->HasBegunPlay());
	EXPECT_TRUE(GameState->OnPlayerInteract.Contains(Droid, TEXT("PlayerInteract")));
	EXPECT_FALSE(Droid->IsComponentTickEnabled());
	// The first argument is null, so the bound handler has to get through such a report without
	// crashing.
	GameState->OnPlayerInteract.Broadcast(nullptr, Owner);
}
