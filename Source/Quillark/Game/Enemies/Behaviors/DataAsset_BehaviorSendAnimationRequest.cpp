/*
 * Sets up an animation-request behaviour from the asset; other behaviour classes still get the
 * condition and run settings.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorSendAnimationRequest.h"

void UDataAsset_BehaviorSendAnimationRequest::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorSendAnimationRequest* Target = Cast<UBehaviorSendAnimationRequest>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
