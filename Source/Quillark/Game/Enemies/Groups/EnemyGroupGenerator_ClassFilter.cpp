/*
 * Gathers the candidates that match the class and the minimum state into one group, or returns an
 * empty list when the class is not loaded, nobody matches or no group can be created.
 */
#include "Game/Enemies/Groups/EnemyGroupGenerator_ClassFilter.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/Groups/EnemyGroup.h"

TArray<UEnemyGroup*> UEnemyGroupGenerator_ClassFilter::GenerateGroups_Implementation(AEnemyManager* EnemyManager, const TArray<AEnemyBase*>& ValidEnemies) const
{
	UClass* Class = ResolveEnemyClass(EnemyClass);
	if (Class == nullptr || !IsValid(EnemyManager))
	{
		return {};
	}
	TArray<AEnemyBase*> Members;
	for (AEnemyBase* Enemy : ValidEnemies)
	{
		// Subclasses match too, and the state test relies on the enum's values rising with
		// aggression.
		if (IsCandidate(Enemy) && Enemy->GetAggressionState() >= MinAggressionState && Enemy->IsA(Class))
		{
			Members.Add(Enemy);
		}
	}
	if (Members.IsEmpty())
	{
		return {};
	}
	UEnemyGroup* Group = UEnemyGroup::CreateEnemyGroup(EnemyManager->GetEnemyGroupManager(), GroupClass, Members);
	return Group != nullptr ? TArray<UEnemyGroup*>{Group} : TArray<UEnemyGroup*>{};
}
