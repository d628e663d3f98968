#include "Game/Enemies/EnemyDeathBehaviorCondition.h"

#include "Game/Enemies/EnemyBase.h"

bool UEnemyDeathBehaviorCondition::CanRunDeathBehavior_Implementation(UEnemyDeathBehaviorBase* DeathBehavior, const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy)
{
	return IsValid(Enemy) && !Enemy->IsActorBeingDestroyed();
}
