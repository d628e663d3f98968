#include "Game/Enemies/Groups/EnemyGroupGenerator.h"

#include "Game/Enemies/EnemyBase.h"

UClass* UEnemyGroupGenerator::ResolveEnemyClass(const TSoftClassPtr<AEnemyBase>& Setting)
{
	// Resolving never loads: a class not loaded yet counts as none.
	UClass* Class = Setting.Get();
	return IsValid(Class) && Class->IsChildOf(AEnemyBase::StaticClass()) ? Class : nullptr;
}

bool UEnemyGroupGenerator::IsCandidate(const AEnemyBase* Enemy)
{
	return IsValid(Enemy) && !Enemy->IsActorBeingDestroyed();
}
