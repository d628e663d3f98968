/*
 * Fills a follow behaviour from the asset, shared settings first and the follow struct after the
 * cast.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFollowPlayer.h"

void UDataAsset_BehaviorFollowPlayer::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFollowPlayer* Target = Cast<UBehaviorFollowPlayer>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
