#include "Game/Enemies/Behaviors/BehaviorTreeAttackCondition.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

UWorld* UBehaviorTreeAttackCondition::GetWorld() const
{
	// The class default has no world; content asks through its instances.
	return HasAnyFlags(RF_ClassDefaultObject) ? nullptr : UObject::GetWorld();
}

bool UBehaviorTreeAttackCondition::Evaluate(AEnemyBase* Enemy, AEnemyControllerBase* Controller, AActor* TargetActor, FVector AttackLocation)
{
	OwnerEnemy = Enemy;
	return BlueprintEvaluate(Enemy, Controller, TargetActor, AttackLocation) != bNegate;
}
