/*
 * Gives a condition's native answer, which looks at the enemy alone and ignores the hit.
 */
#include "Game/Enemies/EnemyDeathBehaviorCondition.h"

#include "Game/Enemies/EnemyBase.h"

bool UEnemyDeathBehaviorCondition::CanRunDeathBehavior_Implementation(const UEnemyDeathBehaviorBase* DeathBehavior, const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const
{
	return IsValid(Enemy) && !Enemy->IsActorBeingDestroyed();
}
