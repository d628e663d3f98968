/*
 * Pushes circling settings onto a behaviour after the base call; Cast also accepts subclasses of
 * the flying strafe class.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyingStrafeAroundPlayer.h"

void UDataAsset_BehaviorFlyingStrafeAroundPlayer::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFlyingStrafeAroundPlayer* Target = Cast<UBehaviorFlyingStrafeAroundPlayer>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
