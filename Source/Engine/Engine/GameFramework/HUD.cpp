/*
 * Turns ticking off and caches the owning player controller, null for another owner.
 */
#include "GameFramework/HUD.h"

#include "GameFramework/PlayerController.h"

AHUD::AHUD()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AHUD::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	PlayerOwner = Cast<APlayerController>(GetOwner());
}
