/*
 * Hands an asset's fly-to-query settings to a behaviour; one of another class receives only the
 * base asset's settings.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyToQueryResult.h"

void UDataAsset_BehaviorFlyToQueryResult::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFlyToQueryResult* Target = Cast<UBehaviorFlyToQueryResult>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
