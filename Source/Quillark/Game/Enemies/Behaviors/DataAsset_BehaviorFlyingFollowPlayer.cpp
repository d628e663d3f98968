/*
 * Applies flying-follow settings in two steps: the base class's shared ones, then BehaviorSettings
 * if the cast succeeds.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyingFollowPlayer.h"

void UDataAsset_BehaviorFlyingFollowPlayer::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFlyingFollowPlayer* Target = Cast<UBehaviorFlyingFollowPlayer>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
