/*
 * Passes a death on to the owning player character and its controller.
 */
#include "Game/Components/PlayerDeathHandlerComponent.h"

#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"

bool UPlayerDeathHandlerComponent::HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	// False leaves the death unclaimed when the owner is not a valid player character.
	if (!IsValid(Player))
	{
		return false;
	}
	Player->HandlePlayerDeath(DamagedActor, DamageEvent);
	// The controller is optional: the death counts as handled without one.
	if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Player->GetController()); IsValid(Controller))
	{
		Controller->HandlePlayerDeath(DamagedActor, DamageEvent);
	}
	return true;
}
