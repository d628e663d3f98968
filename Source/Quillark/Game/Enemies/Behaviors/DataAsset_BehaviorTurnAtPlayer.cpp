/*
 * Supplies a turning behaviour with the asset's values, doing the type check after the shared
 * copy.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorTurnAtPlayer.h"

void UDataAsset_BehaviorTurnAtPlayer::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorTurnAtPlayer* Target = Cast<UBehaviorTurnAtPlayer>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
