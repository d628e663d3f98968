/*
 * Gives a keep-distance behaviour its authored distances; the Super call is what brings the
 * condition and run settings.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorKeepDistanceFromPlayer.h"

void UDataAsset_BehaviorKeepDistanceFromPlayer::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorKeepDistanceFromPlayer* Target = Cast<UBehaviorKeepDistanceFromPlayer>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
