/*
 * Sets the hold time on the interactor's interactable at construction.
 */
#include "RespawnTestTypes.h"

#include "Game/Components/InteractableComponent.h"

APlayerTestReviveInteractor::APlayerTestReviveInteractor()
{
	GetInteractable()->InteractionDelay = HoldSeconds;
}
