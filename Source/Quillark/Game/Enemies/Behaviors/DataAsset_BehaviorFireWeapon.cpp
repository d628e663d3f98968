/*
 * Runs the base asset's step, then copies the firing settings if the behaviour is a fire-weapon
 * one.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFireWeapon.h"

void UDataAsset_BehaviorFireWeapon::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFireWeapon* Target = Cast<UBehaviorFireWeapon>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
