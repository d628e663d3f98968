/*
 * Subscribes to the game state's player interaction event when play begins, and does no work per
 * frame unless its tick is enabled later.
 */
#include "Game/Components/ShoulderDroidComponent.h"

#include "CorvainGameState.h"

UShoulderDroidComponent::UShoulderDroidComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

void UShoulderDroidComponent::BeginPlay()
{
	Super::BeginPlay();
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		// The unique add keeps one interaction from being reported twice.
		GameState->OnPlayerInteract.AddUniqueDynamic(this, &ThisClass::PlayerInteract);
	}
}
