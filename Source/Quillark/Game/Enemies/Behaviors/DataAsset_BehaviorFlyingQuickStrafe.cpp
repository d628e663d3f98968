/*
 * Overwrites a quick strafe's settings with the asset's; a behaviour failing the cast keeps its
 * own strafe values.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyingQuickStrafe.h"

void UDataAsset_BehaviorFlyingQuickStrafe::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFlyingQuickStrafe* Target = Cast<UBehaviorFlyingQuickStrafe>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
