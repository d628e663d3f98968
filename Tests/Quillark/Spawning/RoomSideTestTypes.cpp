/*
 * Sets up the test game modes, the physics crate and the replicated test types in their
 * constructors, and registers the one value that is sent to clients. The second game mode adds
 * only a player controller, because the base constructor has already set the game state and player
 * state.
 */
#include "RoomSideTestTypes.h"

#include "Game/Components/ActorPlacementAdjuster.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/GenericReplicateObjectsComponent.h"
#include "Net/UnrealNetwork.h"
#include "Game/Components/PreventFallingOffWorld.h"
#include "CorvainGameState.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"

ARoomSideTestGameMode::ARoomSideTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
}

ARoomSideTestCorvainGameMode::ARoomSideTestCorvainGameMode()
{
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
}

ARoomSideTestCrate::ARoomSideTestCrate()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->InitBoxExtent(FVector(25.f));
	Box->SetCollisionProfileName(TEXT("BlockAll"), false);
	Box->SetSimulatePhysics(true);
	// The simulating box has to be the root, so that physics moves the whole actor.
	RootComponent = Box;
	Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
	FallPrevention = CreateDefaultSubobject<UPreventFallingOffWorld>(TEXT("FallPrevention"));
	Adjuster = CreateDefaultSubobject<UActorPlacementAdjuster>(TEXT("Adjuster"));
}

void URoomSideNetTestObject::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// The parent's list comes first, so that inherited replicated properties are kept.
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(URoomSideNetTestObject, Value);
}

ARoomSideNetTestActor::ARoomSideNetTestActor()
{
	bReplicates = true;
	// Relevance no longer depends on distance or view.
	bAlwaysRelevant = true;
	Objects = CreateDefaultSubobject<UGenericReplicateObjectsComponent>(TEXT("Objects"));
}
