/*
 * Replaces a hide behaviour's settings with the asset's, leaving the hide part out for other
 * classes.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorInactiveHide.h"

void UDataAsset_BehaviorInactiveHide::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorInactiveHide* Target = Cast<UBehaviorInactiveHide>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
