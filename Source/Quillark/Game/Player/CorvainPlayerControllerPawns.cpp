// The controller's possession notices and the player state's arrival.
#include "Game/Player/CorvainPlayerController.h"

#include "Components/SceneComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"

// Passes possession, unpossession and the player state's arrival on to delegates, and tells the
// interaction manager found for the possessed pawn that discoverable things have changed.
void ACorvainPlayerController::NotifyPossession(APawn* InPawn)
{
	OnPossessDelegate.Broadcast(InPawn);
}

void ACorvainPlayerController::NotifyUnpossession(APawn* InPawn)
{
	OnUnpossessDelegate.Broadcast(InPawn);
}

void ACorvainPlayerController::OnRep_PlayerState()
{
	Super::OnRep_PlayerState();
	// Broadcast after Super, so listeners run once the engine's own handling is done.
	OnPlayerStateReplicatedDelegate.Broadcast();
}


void ACorvainPlayerController::InvalidateDiscoverableCache(APawn* Pawn)
{
	if (UInteractionManagerComponent* Manager = UInteractionManagerComponent::TryGetInteractionManager(GetPawn()))
	{
		Manager->DiscoverableStateChange();
	}
}
