/*
 * Copies the settings shared by all behaviour classes; subclass overrides call this first, then
 * add their own.
 */
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"

#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"

void UDataAsset_EnemyBehaviorBase::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	if (IsValid(Behavior))
	{
		Behavior->ConditionSettings = ConditionSettings;
		Behavior->RunSettings = RunSettings;
	}
}
