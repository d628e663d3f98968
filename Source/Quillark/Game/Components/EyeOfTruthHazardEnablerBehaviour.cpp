/*
 * Keeps the owner's hazard disabled from begin play until the damage event enables it, acting only
 * with authority.
 */
#include "Game/Components/EyeOfTruthHazardEnablerBehaviour.h"

void UEyeOfTruthHazardEnablerBehaviour::BeginPlay()
{
	Super::BeginPlay();
	if (ComponentHasAuthority())
	{
		SetOwnerHazardDisabled(true);
	}
}

void UEyeOfTruthHazardEnablerBehaviour::OnEyeOfTruthDamaged()
{
	if (ComponentHasAuthority())
	{
		SetOwnerHazardDisabled(false);
	}
}
