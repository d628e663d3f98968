/*
 * Runs a condition's test and compares the answer with bNegate, so the inequality flips it when
 * negation is on.
 */
#include "Game/Enemies/Behaviors/EnemyBehaviorConditionBase.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

bool UEnemyBehaviorConditionBase::Evaluate(AEnemyBase* Enemy, AEnemyControllerBase* Controller, UEnemyBehaviorBase* Behavior)
{
	if (!IsValid(Enemy) || !IsValid(Controller))
	{
		return false;
	}
	return IsFulfilled(Enemy, Controller, Behavior) != bNegate;
}
