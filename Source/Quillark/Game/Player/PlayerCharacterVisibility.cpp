#include "Game/Player/PlayerCharacter.h"

#include "ActorControllerComponent.h"
#include "CorvainGameplayTags.h"
#include "Game/Components/HealthComponent.h"

namespace
{
	const FName PlayerCharacterVisibilityTag(TEXT("PlayerCharacterVisibility"));
}

// Every system that hides the player does so under its own tag, so that none undoes another's.
void APlayerCharacter::SetVisibility(bool bVisible)
{
	if (ActorControllerComponent != nullptr)
	{
		ActorControllerComponent->ModifyVisibilityByTag(PlayerCharacterVisibilityTag, bVisible);
	}
	OnVisibilityChangedEvent.Broadcast(this);
}

bool APlayerCharacter::IsVisible() const
{
	return ActorControllerComponent == nullptr || ActorControllerComponent->IsVisible();
}

bool APlayerCharacter::IsVisibleToEnemies() const
{
	if (!bCanBeSeenByEnemies || (IsLocallyControlled() && !IsVisible()) || bCinematicMode)
	{
		return false;
	}
	const UHealthComponent* Health = GetHealthComponent();
	if (Health != nullptr && !Health->IsAlive())
	{
		return false;
	}
	return !HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Player_InvisibleToEnemies);
}
