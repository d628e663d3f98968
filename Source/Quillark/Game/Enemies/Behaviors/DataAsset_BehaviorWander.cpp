/*
 * Loads a ground wander's settings from the asset, replacing values set on the instance before.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorWander.h"

void UDataAsset_BehaviorWander::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorWander* Target = Cast<UBehaviorWander>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
