/*
 * Runs the groups' life cycle from the component's tick: sort if flagged, tick the groups, then
 * count down or generate. The steps share EnemyGroups and bShouldSortGroups; ticking and
 * generating only raise the flag, and the next tick's sort disbands dead groups and restores the
 * order before any group is ticked again.
 */
#include "Game/Enemies/Groups/EnemyGroupManager.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/Groups/EnemyGroup.h"
#include "Game/Enemies/Groups/EnemyGroupGenerator.h"

namespace
{
// Tests the object first and then the group's own IsValid, which content may override.
bool IsLiveGroup(const UEnemyGroup* Group)
{
	return ::IsValid(Group) && Group->IsValid();
}
}

UEnemyGroupManager::UEnemyGroupManager()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UEnemyGroupManager::BeginPlay()
{
	Super::BeginPlay();
	for (int32 Index = 0; Index < GroupGenerators.Num();)
	{
		if (GroupGenerators[Index] == nullptr)
		{
			// Nulls must go before the sort, whose comparison takes references; the swap's
			// disorder does not matter because the sort follows.
			GroupGenerators.RemoveAtSwap(Index);
		}
		else
		{
			++Index;
		}
	}
	GroupGenerators.Sort([](const UEnemyGroupGenerator& A, const UEnemyGroupGenerator& B) { return A.GetUpdatePriority() > B.GetUpdatePriority(); });
}

void UEnemyGroupManager::RegisterOwner(AEnemyManager* InOwner)
{
	Owner = InOwner;
	if (::IsValid(InOwner))
	{
		// A fixed place in the frame: right after the manager's own tick (tickets, then groups).
		AddTickPrerequisiteActor(InOwner);
	}
}

void UEnemyGroupManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!::IsValid(Owner) || Owner->IsActorBeingDestroyed())
	{
		return;
	}
	if (bShouldSortGroups)
	{
		SortEnemyGroups();
		bShouldSortGroups = false;
	}
	TickEnemyGroups(DeltaTime);
	// The tick that takes the cooldown below zero does not generate; the next one does. With an
	// interval of 0.25 and ticks of 0.1 it runs 0.25, 0.15, 0.05, -0.05, and then a pass resets
	// it.
	if (GroupGenerationCooldown >= 0.f)
	{
		GroupGenerationCooldown -= DeltaTime;
	}
	else
	{
		GenerateEnemyGroups();
		GroupGenerationCooldown = GroupGenerationInterval;
	}
}

void UEnemyGroupManager::TickEnemyGroups(float DeltaTime)
{
	// A group's content may add groups: walk the groups there were when the tick began.
	const int32 Count = EnemyGroups.Num();
	// The second bound covers content that shrinks the array during the walk.
	for (int32 Index = 0; Index < Count && Index < EnemyGroups.Num(); ++Index)
	{
		UEnemyGroup* Group = EnemyGroups[Index];
		if (!IsLiveGroup(Group))
		{
			// Only flagged here: removing it now would swap another group into a slot the walk is
			// about to leave.
			bShouldSortGroups = true;
			continue;
		}
		Group->UpdateMembers(Owner);
		Group->TickEnemyGroup(DeltaTime);
	}
}

void UEnemyGroupManager::SortEnemyGroups()
{
	for (int32 Index = 0; Index < EnemyGroups.Num();)
	{
		UEnemyGroup* Group = EnemyGroups[Index];
		if (IsLiveGroup(Group))
		{
			++Index;
			continue;
		}
		if (::IsValid(Group))
		{
			// Disbanding comes before the garbage mark, so that live members drop their references
			// to the group while it is still valid.
			Group->HandleDisbanded();
			Group->MarkAsGarbage();
		}
		// The last group moves into this slot and is examined next.
		EnemyGroups.RemoveAtSwap(Index);
	}
	EnemyGroups.Sort([](const UEnemyGroup& A, const UEnemyGroup& B) { return A.GetMemberUpdatePriority() > B.GetMemberUpdatePriority(); });
}

void UEnemyGroupManager::GenerateEnemyGroups()
{
	TArray<AEnemyBase*> Candidates;
	for (AEnemyBase* Enemy : Owner->GetEnemies())
	{
		// Enemies already in a group are left out, so they are free for generators again only once
		// their reference is cleared.
		if (::IsValid(Enemy) && !Enemy->IsActorBeingDestroyed() && Enemy->GetEnemyGroup() == nullptr)
		{
			Candidates.Add(Enemy);
		}
	}
	if (Candidates.IsEmpty())
	{
		return;
	}
	for (UEnemyGroupGenerator* Generator : GroupGenerators)
	{
		if (!::IsValid(Generator))
		{
			continue;
		}
		const TArray<UEnemyGroup*> Made = Generator->GenerateGroups(Owner, Candidates);
		if (Made.IsEmpty())
		{
			continue;
		}
		// Added before the registration event, so that a group's content already finds it in the
		// manager's list.
		EnemyGroups.Append(Made);
		for (UEnemyGroup* Group : Made)
		{
			if (::IsValid(Group))
			{
				Group->HandleRegisteredToGroupManager();
			}
		}
		bShouldSortGroups = true;
	}
}
