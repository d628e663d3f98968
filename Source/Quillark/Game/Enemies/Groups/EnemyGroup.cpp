/*
 * Creates groups and keeps two sides in step: the group's member list and each member's reference
 * back to its group. CreateEnemyGroup links the manager and then the members, and disbanding
 * clears the references but leaves the list.
 */
#include "Game/Enemies/Groups/EnemyGroup.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/Groups/EnemyGroupManager.h"

namespace
{
bool IsLiveMember(const AEnemyBase* Enemy)
{
	return ::IsValid(Enemy) && !Enemy->IsActorBeingDestroyed();
}
}

UWorld* UEnemyGroup::GetWorld() const
{
	// The world comes from the manager, so a group has none before RegisterGroupManager or once
	// the manager is being destroyed.
	const bool bManagerLive = ::IsValid(EnemyGroupManager) && !EnemyGroupManager->IsBeingDestroyed();
	return bManagerLive ? EnemyGroupManager->GetWorld() : nullptr;
}

UEnemyGroup* UEnemyGroup::CreateEnemyGroup(UEnemyGroupManager* Outer, TSubclassOf<UEnemyGroup> GroupClass, const TArray<AEnemyBase*>& Members)
{
	UClass* Class = GroupClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UEnemyGroup::StaticClass()) || Outer == nullptr)
	{
		return nullptr;
	}
	UEnemyGroup* Group = NewObject<UEnemyGroup>(Outer, Class);
	// The manager goes first, so that GetWorld already works while members are registered.
	Group->RegisterGroupManager(Outer);
	Group->RegisterMembers(Members);
	return Group;
}

void UEnemyGroup::RegisterMembers(const TArray<AEnemyBase*>& NewMembers)
{
	GroupMembers.Append(NewMembers);
	GroupMembers.RemoveAll([](const AEnemyBase* Member) { return Member == nullptr; });
	for (AEnemyBase* Member : NewMembers)
	{
		if (Member != nullptr)
		{
			Member->SetEnemyGroup(this);
		}
	}
}

void UEnemyGroup::RegisterMember(AEnemyBase* NewMember)
{
	if (IsLiveMember(NewMember))
	{
		GroupMembers.Add(NewMember);
		NewMember->SetEnemyGroup(this);
	}
}

void UEnemyGroup::UnregisterMember(AEnemyBase* Member)
{
	// Takes out every occurrence, since registering does not check for duplicates.
	GroupMembers.Remove(Member);
	if (IsLiveMember(Member))
	{
		Member->SetEnemyGroup(nullptr);
	}
}

void UEnemyGroup::HandleDisbanded_Implementation()
{
	// A member may have died and gone since it joined.
	for (AEnemyBase* Member : GroupMembers)
	{
		// A member that has since joined another group keeps its newer reference.
		if (IsLiveMember(Member) && Member->GetEnemyGroup() == this)
		{
			Member->SetEnemyGroup(nullptr);
		}
	}
}
