/*
 * Sorts the enemies into leaders and followers, ties each follower to its nearest leader in reach,
 * then builds groups from those ties. The ties live in the Proximity records: AssignNearestLeader
 * sets them, GetFollowersOfLeader reads them and MakeGroup clears them, so a grouped follower is
 * not collected again in the same pass.
 */
#include "Game/Enemies/Groups/EnemyGroupGenerator_ProximityFlock.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/Groups/EnemyGroup.h"

TArray<UEnemyGroup*> UEnemyGroupGenerator_ProximityFlock::GenerateGroups_Implementation(AEnemyManager* EnemyManager, const TArray<AEnemyBase*>& ValidEnemies) const
{
	UClass* LeaderClass = ResolveEnemyClass(LeaderEnemyClass);
	UClass* FollowerClass = ResolveEnemyClass(FollowerEnemyClass);
	if (LeaderClass == nullptr || FollowerClass == nullptr || MaxGroupSize < 1 || !IsValid(EnemyManager))
	{
		return {};
	}
	// One class for both: nobody leads.
	const bool bHasLeaders = LeaderClass != FollowerClass;
	FLeaderList Leaders;
	FProximityList Proximities;
	for (AEnemyBase* Enemy : ValidEnemies)
	{
		if (!IsCandidate(Enemy))
		{
			continue;
		}
		if (bHasLeaders && Enemy->IsA(LeaderClass))
		{
			Leaders.Add(Enemy);
		}
		else if (Enemy->IsA(FollowerClass))
		{
			Proximities.Add(Proximity{Enemy});
		}
	}
	// With one class for both roles the leader list is empty, so the pass ends here without
	// groups.
	if (Leaders.IsEmpty() || Proximities.IsEmpty())
	{
		return {};
	}
	for (Proximity& Record : Proximities)
	{
		AssignNearestLeader(Record, Leaders);
	}

	FGroupList Groups;
	const int32 Followers = MaxGroupSize - 1;
	// Holds pointers into Proximities, which must not grow or be reordered from here on.
	FProximityRefs Collected;
	// Another round is needed after a group forms, because its surplus may have filled up a leader
	// already passed over. Each such round removes at least one leader, so the loop ends.
	for (bool bFormed = true; bFormed;)
	{
		bFormed = false;
		for (int32 Index = 0; Index < Leaders.Num();)
		{
			AEnemyBase* Leader = Leaders[Index];
			GetFollowersOfLeader(Leader, Proximities, Collected);
			if (Collected.Num() < Followers)
			{
				++Index;
				continue;
			}
			// The last leader moves into this slot and is examined next.
			Leaders.RemoveAtSwap(Index);
			// The leader is off the list by now, so its surplus cannot come back to it. With
			// MaxGroupSize 4 and five followers, the nearest three stay and the other two are tied
			// to a remaining leader in reach, or to none.
			if (Collected.Num() > Followers)
			{
				Collected.Sort([](const Proximity& A, const Proximity& B) { return A.DistanceSquared < B.DistanceSquared; });
				for (int32 Surplus = Collected.Num() - 1; Surplus >= Followers; --Surplus)
				{
					AssignNearestLeader(*Collected[Surplus], Leaders);
				}
				Collected.SetNum(Followers);
			}
			MakeGroup(Leader, Collected, Groups, EnemyManager);
			bFormed = true;
		}
	}
	// The leaders left each have too few followers for a full group; those with at least one form
	// a smaller group, and those with none stay ungrouped.
	for (AEnemyBase* Leader : Leaders)
	{
		GetFollowersOfLeader(Leader, Proximities, Collected);
		if (!Collected.IsEmpty())
		{
			MakeGroup(Leader, Collected, Groups, EnemyManager);
		}
	}
	return TArray<UEnemyGroup*>(Groups);
}

void UEnemyGroupGenerator_ProximityFlock::AssignNearestLeader(Proximity& Record, const FLeaderList& Leaders) const
{
	// Cleared first, so a follower with no leader in reach ends up tied to nobody, even if it had
	// a leader before.
	Record.Leader = nullptr;
	Record.DistanceSquared = 3.4028235e38f;
	if (!IsCandidate(Record.Follower))
	{
		return;
	}
	// Compared squared: a MaxDistance of 500 gives a limit of 250000, and a leader exactly at the
	// limit is in reach.
	const float MaxDistanceSquared = MaxDistance * MaxDistance;
	const FVector Location = Record.Follower->GetActorLocation();
	for (AEnemyBase* Leader : Leaders)
	{
		const float DistanceSquared = FVector::DistSquared(Location, Leader->GetActorLocation());
		// Strictly nearer: ties stay with the earlier leader.
		if (DistanceSquared <= MaxDistanceSquared && (Record.Leader == nullptr || DistanceSquared < Record.DistanceSquared))
		{
			Record.Leader = Leader;
			Record.DistanceSquared = DistanceSquared;
		}
	}
}

void UEnemyGroupGenerator_ProximityFlock::GetFollowersOfLeader(const AEnemyBase* Leader, FProximityList& Proximities, FProximityRefs& OutFollowers) const
{
	OutFollowers.Reset();
	for (Proximity& Record : Proximities)
	{
		if (Record.Leader == Leader)
		{
			OutFollowers.Add(&Record);
		}
	}
}

void UEnemyGroupGenerator_ProximityFlock::MakeGroup(AEnemyBase* Leader, const FProximityRefs& Followers, FGroupList& OutGroups, AEnemyManager* EnemyManager) const
{
	TArray<AEnemyBase*, TInlineAllocator<FollowerStackSize>> Members;
	Members.Add(Leader);
	for (Proximity* Record : Followers)
	{
		Members.Add(Record->Follower);
		// Grouped now: no longer anybody's follower in this pass.
		Record->Leader = nullptr;
	}
	// If no group comes back, the followers stay released and wait for a later pass.
	if (UEnemyGroup* Group = UEnemyGroup::CreateEnemyGroup(EnemyManager->GetEnemyGroupManager(), GroupClass, TArray<AEnemyBase*>(Members)))
	{
		OutGroups.Add(Group);
	}
}
