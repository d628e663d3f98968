// Enemy groups: the flock and class-filter generators, group membership and the group manager's
// generation, ticking and disbanding.
#include "EnemyWorldTest.h"

#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/Groups/EnemyGroup.h"
#include "Game/Enemies/Groups/EnemyGroupGenerator_ClassFilter.h"
#include "Game/Enemies/Groups/EnemyGroupGenerator_ProximityFlock.h"
#include "Game/Enemies/Groups/EnemyGroupManager.h"

#include <gtest/gtest.h>

namespace
{
// Builds small worlds of leaders and followers and checks who ends up grouped with whom. Most
// tests hand a configured generator the manager's current enemy list and inspect the groups it
// returns; the last gives the generator to the manager and steps the world instead. Membership is
// recorded twice, in the group's member array and in each enemy's own group pointer, so the tests
// look at both sides.
class FEnemyGroupTest : public FEnemyWorldTest
{
protected:
	// Bosses lead, plain test enemies follow.
	UEnemyGroupGenerator_ProximityFlock* MakeFlock(int32 MaxGroupSize, float MaxDistance)
	{
		UEnemyGroupGenerator_ProximityFlock* Flock = NewObject<UEnemyGroupGenerator_ProximityFlock>(Manager());
		Flock->LeaderEnemyClass = TSoftClassPtr<AEnemyBase>(AEnemyTestBoss::StaticClass());
		Flock->FollowerEnemyClass = TSoftClassPtr<AEnemyBase>(AEnemyTestEnemy::StaticClass());
		Flock->MaxGroupSize = MaxGroupSize;
		Flock->MaxDistance = MaxDistance;
		Flock->GroupClass = UEnemyGroup::StaticClass();
		return Flock;
	}

	AEnemyBase* Leader(const FVector& Location) { return SpawnEnemy(Location, nullptr, AEnemyTestBoss::StaticClass()); }
	AEnemyBase* Follower(const FVector& Location) { return SpawnEnemy(Location); }

	// Calls the generator directly, so the result depends on the enemies spawned so far and not on
	// when the manager ticks.
	TArray<UEnemyGroup*> Generate(const UEnemyGroupGenerator* Generator) { return Generator->GenerateGroups(Manager(), Manager()->GetEnemies()); }
};
}

TEST_F(FEnemyGroupTest, AFullFlockTakesTheNearestFollowersAndHandsTheSurplusToTheNextLeaderInReach)
{
	AEnemyBase* First = Leader(FVector::ZeroVector);
	TArray<AEnemyBase*> Followers;
	for (int32 Index = 1; Index <= 6; ++Index)
	{
		// Index 1 gives x 600 and index 6 gives x 100, so Followers[5] is the nearest. Spawn order
		// runs against distance order, so a generator that took followers as listed would fail.
		Followers.Add(Follower(FVector(100.f * (7 - Index), 0.f, 0.f))); // farthest first
	}
	// The first leader takes the followers at 100, 200 and 300. Those left at 400, 500 and 600 are
	// about 985, 1030 and 1082 units from this leader, just inside the 1100 limit.
	AEnemyBase* Second = Leader(FVector(0.f, 900.f, 0.f));
	const TArray<UEnemyGroup*> Groups = Generate(MakeFlock(4, 1100.f));
	ASSERT_EQ(Groups.Num(), 2);
	EXPECT_EQ(Groups[0]->GroupMembers, (TArray<AEnemyBase*>{First, Followers[5], Followers[4], Followers[3]})) << "the leader, then its three nearest";
	EXPECT_EQ(Groups[1]->GroupMembers.Num(), 4) << "the surplus completes the later leader's group in the same pass";
	EXPECT_EQ(Groups[1]->GroupMembers[0], Second);
	for (UEnemyGroup* Group : Groups)
	{
		for (AEnemyBase* Member : Group->GroupMembers)
		{
			EXPECT_EQ(Member->GetEnemyGroup(), Group);
		}
	}
}

TEST_F(FEnemyGroupTest, FlockEdgeCases)
{
	struct FCase
	{
		const char* Name;
		int32 MaxGroupSize;
		bool bSameClass;
		bool bValidGroupClass;
		int32 Groups;
		int32 GroupedFollowers;
	};
	// MaxGroupSize counts the leader: with size 4 and six followers in reach, three join and three
	// stay out.
	const FCase Cases[] = {
		{"surplus without another leader stays ungrouped", 4, false, true, 1, 3},
		{"size 1: the leader alone", 1, false, true, 1, 0},
		{"size below 1: none", 0, false, true, 0, 0},
		{"leader class equals follower class", 4, true, true, 0, 0},
		{"no group class", 4, false, false, 0, 0},
	};
	Leader(FVector::ZeroVector);
	for (int32 Index = 1; Index <= 6; ++Index)
	{
		Follower(FVector(100.f * Index, 0.f, 0.f));
	}
	Follower(FVector(5000.f, 0.f, 0.f)); // out of reach
	for (const FCase& Case : Cases)
	{
		for (AEnemyBase* Enemy : Manager()->GetEnemies())
		{
			// The cases share the same enemies. Without this, the three followers grouped by the
			// first case would still be counted in the second, which expects none.
			Enemy->SetEnemyGroup(nullptr);
		}
		UEnemyGroupGenerator_ProximityFlock* Flock = MakeFlock(Case.MaxGroupSize, 1000.f);
		if (Case.bSameClass)
		{
			// Plain enemies now match as leaders too, so getting no groups comes from the two
			// classes being equal and not from a lack of candidates.
			Flock->LeaderEnemyClass = Flock->FollowerEnemyClass;
		}
		if (!Case.bValidGroupClass)
		{
			Flock->GroupClass = nullptr;
		}
		const TArray<UEnemyGroup*> Groups = Generate(Flock);
		EXPECT_EQ(Groups.Num(), Case.Groups) << Case.Name;
		int32 Grouped = 0;
		for (AEnemyBase* Enemy : Manager()->GetEnemies())
		{
			// The leader is left out of the count, which is why size 1 expects one group but no
			// grouped followers.
			Grouped += Enemy->GetEnemyGroup() != nullptr && !Enemy->IsA<AEnemyTestBoss>() ? 1 : 0;
		}
		EXPECT_EQ(Grouped, Case.GroupedFollowers) << Case.Name;
	}
}

TEST_F(FEnemyGroupTest, TheClassFilterGroupsOnlyEnemiesAtTheirMinimumAggression)
{
	AEnemyBase* Calm = Follower(FVector::ZeroVector);
	AEnemyBase* Hunting = Follower(FVector(200.f, 0.f, 0.f));
	Leader(FVector(400.f, 0.f, 0.f));
	Hunting->GetEnemyController()->GetEnemyAggressionComponent()->SetAggressionState(EAggressionState::EAS_Hunting, true);
	Step();
	UEnemyGroupGenerator_ClassFilter* Filter = NewObject<UEnemyGroupGenerator_ClassFilter>(Manager());
	Filter->EnemyClass = TSoftClassPtr<AEnemyBase>(AEnemyTestEnemy::StaticClass());
	Filter->GroupClass = UEnemyGroup::StaticClass();
	// The threshold is set below the hunting enemy's state, so the test shows that a state above
	// the minimum qualifies, not only an equal one.
	Filter->MinAggressionState = EAggressionState::EAS_Alert;
	const TArray<UEnemyGroup*> Groups = Generate(Filter);
	ASSERT_EQ(Groups.Num(), 1);
	EXPECT_EQ(Groups[0]->GroupMembers, TArray<AEnemyBase*>{Hunting}) << "the calm follower and the calm leader (of the class too) wait";
	EXPECT_EQ(Calm->GetEnemyGroup(), nullptr);
	Filter->EnemyClass = nullptr;
	EXPECT_TRUE(Generate(Filter).IsEmpty()) << "an unresolved class forms nothing";
}

TEST_F(FEnemyGroupTest, TheManagerGeneratesOnTheSecondTickAndDisbandsAGroupThatLostItsMembers)
{
	UEnemyGroupManager* Groups = Manager()->GetEnemyGroupManager();
	ASSERT_NE(Groups, nullptr);
	// Size 3 fits the leader and both followers exactly, so a single group holds everyone.
	Groups->GroupGenerators = {MakeFlock(3, 1000.f)};
	AEnemyBase* Head = Leader(FVector::ZeroVector);
	AEnemyBase* Near = Follower(FVector(100.f, 0.f, 0.f));
	AEnemyBase* Gone = Follower(FVector(200.f, 0.f, 0.f));
	Step(20);
	ASSERT_EQ(Groups->GetEnemyGroups().Num(), 1);
	UEnemyGroup* Group = Groups->GetEnemyGroups()[0];
	EXPECT_EQ(Group->GroupMembers.Num(), 3);

	// No frame runs between the destruction and the disbanding, so the group still lists the
	// destroyed member when it has to let everyone go.
	Gone->Destroy();
	Group->HandleDisbanded();
	EXPECT_EQ(Head->GetEnemyGroup(), nullptr) << "a destroyed member is skipped, the live ones let go";
	EXPECT_EQ(Near->GetEnemyGroup(), nullptr);
	for (AEnemyBase* Member : {Head, Near, Gone})
	{
		// Disbanding cleared the enemies' pointers; the members are then unregistered one by one,
		// the destroyed one included, before the group is expected to be invalid.
		Group->UnregisterMember(Member);
	}
	EXPECT_FALSE(Group->IsValid());
	Step(2);
	// The check names this group instead of expecting an empty list, because the two surviving
	// enemies are still close enough to be grouped anew.
	EXPECT_FALSE(Groups->GetEnemyGroups().Contains(Group)) << "purged at the next sort";
}
