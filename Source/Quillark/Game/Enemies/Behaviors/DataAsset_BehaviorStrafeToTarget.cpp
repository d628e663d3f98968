/*
 * Writes strafe settings onto a matching behaviour; on both sides the member is named Settings,
 * not BehaviorSettings.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorStrafeToTarget.h"

void UDataAsset_BehaviorStrafeToTarget::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorStrafeToTarget* Target = Cast<UBehaviorStrafeToTarget>(Behavior))
	{
		Target->Settings = Settings;
	}
}
