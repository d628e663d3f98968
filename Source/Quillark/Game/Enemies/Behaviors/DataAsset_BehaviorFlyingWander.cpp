/*
 * Copies wander settings for flyers; a null behaviour fails the cast, so nothing is written
 * through it.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyingWander.h"

void UDataAsset_BehaviorFlyingWander::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFlyingWander* Target = Cast<UBehaviorFlyingWander>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
