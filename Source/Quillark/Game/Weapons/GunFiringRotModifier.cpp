/*
 * Enters the modifier in its gun's list on the authority and takes it out again on whichever
 * machine ends its play.
 */
#include "Game/Weapons/GunFiringRotModifier.h"

#include "Game/Weapons/ModularGun.h"

void UGunFiringRotModifier::BeginPlay()
{
	Super::BeginPlay();
	if (IsValid(OwnerGun) && OwnerGun->GetLocalRole() == ROLE_Authority)
	{
		OwnerGun->FiringRotModifiers.AddUnique(this);
	}
}

void UGunFiringRotModifier::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (OwnerGun != nullptr)
	{
		OwnerGun->FiringRotModifiers.Remove(this);
	}
	Super::EndPlay(EndPlayReason);
}
