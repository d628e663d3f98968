/*
 * Registers this sphere with a player's sucker component and takes it off again at end of play.
 */
#include "Game/Components/RemoteSuckerComponent.h"

#include "Game/Components/SuckerComponent.h"

URemoteSuckerComponent::URemoteSuckerComponent()
{
	ApplyOverlapCollectiblesCollision(*this);
	SetGenerateOverlapEvents(false);
}

void URemoteSuckerComponent::SetPlayerSuckerComponent(USuckerComponent* SuckerComponent)
{
	PlayerSuckerComponent = SuckerComponent;
	if (IsValid(SuckerComponent))
	{
		SuckerComponent->AddRemoteSucker(this);
	}
}

void URemoteSuckerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// In a shared teardown the player's component may already be going, so it is told only while
	// still usable.
	if (IsValid(PlayerSuckerComponent) && !PlayerSuckerComponent->IsBeingDestroyed())
	{
		PlayerSuckerComponent->RemoveRemoteSuckerComponent(this);
	}
}
