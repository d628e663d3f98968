/*
 * Transfers move-to-query settings as one struct, so a field added to that struct needs no change
 * here.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorMoveToQueryResult.h"

void UDataAsset_BehaviorMoveToQueryResult::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorMoveToQueryResult* Target = Cast<UBehaviorMoveToQueryResult>(Behavior))
	{
		Target->BehaviorSettings = BehaviorSettings;
	}
}
