#include "Game/Player/PlayerCharacterReviveInteractor.h"

#include "Game/Player/PlayerCharacter.h"

void APlayerCharacterReviveInteractor::SetPlayerCharacter(APlayerCharacter* Character)
{
	PlayerCharacter = Character;
	if (!IsValid(Character))
	{
		return;
	}
	AttachToActor(Character, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	Character->OnEndPlay.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::HandleCharacterEndPlay);
}

void APlayerCharacterReviveInteractor::SetActive(bool bActive)
{
	bIsActive = bActive;
	SetActorHiddenInGame(!bActive);
	SetActorTickEnabled(bActive);
}

// Only an active interactor revives: a use that arrives after the character got up does nothing.
void APlayerCharacterReviveInteractor::Interact(AController* InteractingController)
{
	if (bIsActive && IsValid(PlayerCharacter))
	{
		PlayerCharacter->OnReviveInteract(InteractingController);
	}
}

void APlayerCharacterReviveInteractor::HandleCharacterEndPlay(AActor* Actor, EEndPlayReason::Type EndPlayReason)
{
	Destroy();
}
