/*
 * Runs the base asset's step, then copies the route settings into any behaviour that flies a
 * flight path.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyOnFlightPath.h"

void UDataAsset_BehaviorFlyOnFlightPath::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFlyOnFlightPath* Target = Cast<UBehaviorFlyOnFlightPath>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
