// The enemy's side of awareness: what every machine does on an aggression change, and the view
// cone from a player towards the enemy.
#include "EnemyWorldTest.h"

#include "AkComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "UI/Map/MinimapObject.h"

#include <gtest/gtest.h>

namespace
{
using FEnemyAwarenessTest = FEnemyWorldTest;
using EAS = EAggressionState;
}

// The cases run in order on one enemy, and the sounds follow from the pair of states passed in.
// Leaving Inactive adds Activate; going from a calm state to Hunting or InCombat adds Spotted and
// swaps the passive loop for the aggressive one; dropping to Alert swaps it back. Hunting to
// InCombat stays within the aggressive mood, so nothing plays.
TEST_F(FEnemyAwarenessTest, AggressionChangesPlayTheirSoundsAndShowTheEnemy)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	Enemy->ActivationSfx = SoundNamed(TEXT("Activate"));
	Enemy->SpottedPlayerSfx = SoundNamed(TEXT("Spotted"));
	Enemy->PassiveIdleLoopSfx = SoundNamed(TEXT("Passive"));
	Enemy->PassiveIdleLoopSfxStop = SoundNamed(TEXT("StopPassive"));
	Enemy->AggressiveIdleLoopSfx = SoundNamed(TEXT("Aggressive"));
	Enemy->AggressiveIdleLoopSfxStop = SoundNamed(TEXT("StopAggressive"));
	struct FCase
	{
		EAS Old;
		EAS New;
		TArray<FString> Sounds;
	};
	const FCase Cases[] = {
		{EAS::EAS_Inactive, EAS::EAS_Inactive, {}},
		{EAS::EAS_Inactive, EAS::EAS_Unaware, {TEXT("Activate")}},
		{EAS::EAS_Inactive, EAS::EAS_Hunting, {TEXT("Activate"), TEXT("Spotted"), TEXT("StopPassive"), TEXT("Aggressive")}},
		{EAS::EAS_Unaware, EAS::EAS_Hunting, {TEXT("Spotted"), TEXT("StopPassive"), TEXT("Aggressive")}},
		{EAS::EAS_Hunting, EAS::EAS_InCombat, {}},
		{EAS::EAS_InCombat, EAS::EAS_Alert, {TEXT("StopAggressive"), TEXT("Passive")}},
		{EAS::EAS_Unaware, EAS::EAS_Alert, {}},
	};
	for (const FCase& Case : Cases)
	{
		// Posted accumulates over the whole test, so the sounds of one case are the entries past
		// this count.
		const int32 Before = Posted(Enemy).Num();
		Enemy->MulticastAggressionStateChanged(Case.Old, Case.New);
		const TArray<FString> All = Posted(Enemy);
		const TArray<FString> Played(All.GetData() + Before, All.Num() - Before);
		EXPECT_EQ(Played, Case.Sounds) << static_cast<int32>(Case.Old) << " to " << static_cast<int32>(Case.New);
		EXPECT_EQ(Enemy->GetAggressionState(), Case.New);
		const bool bActive = Case.New != EAS::EAS_Inactive;
		EXPECT_EQ(Enemy->ShowHudIndicator(), bActive);
		EXPECT_EQ(Enemy->GetMinimapObject()->VisibilityUpdateMode,
			bActive ? EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible : EMinimapIconVisibilitySetting::TemporaryNotVisible);
	}

	// One loop for both moods keeps running; a state byte naming no state reads as Inactive.
	Enemy->AggressiveIdleLoopSfx = Enemy->PassiveIdleLoopSfx;
	const int32 Before = Posted(Enemy).Num();
	// With separate loops this change would post three sounds, Spotted, StopPassive and
	// Aggressive; sharing the loop leaves one.
	Enemy->MulticastAggressionStateChanged(EAS::EAS_Alert, EAS::EAS_InCombat);
	EXPECT_EQ(Posted(Enemy).Num(), Before + 1) << "only the spotted sound";
	Enemy->MulticastAggressionStateChanged(EAS::EAS_InCombat, static_cast<EAS>(99));
	EXPECT_EQ(Enemy->GetAggressionState(), EAS::EAS_Inactive);
	EXPECT_FALSE(Enemy->ShowHudIndicator());
}

// The allowed distance from the axis grows linearly with the distance from the player. With the
// enemy at 1000 and a radius of 100, a point at 500 may lie 100 * 500 / 1000 = 50 off the axis, so
// 40 is inside and 60 is outside.
TEST_F(FEnemyAwarenessTest, TheViewConeWidensFromThePlayerToItsRadiusAtTheEnemy)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(1000.f, 0.f, 0.f));
	struct FCase
	{
		const TCHAR* Name;
		FVector PlayerLoc;
		FVector Point;
		bool bInside;
		FVector Away;
	};
	// Away is the unit direction from the axis to the point. It is reported for points outside the
	// cone too, and falls back to up when the point lies on the axis.
	const FCase Cases[] = {
		{TEXT("half way, within half the radius"), FVector::ZeroVector, FVector(500.f, 40.f, 0.f), true, FVector(0.f, 1.f, 0.f)},
		{TEXT("half way, past half the radius"), FVector::ZeroVector, FVector(500.f, 60.f, 0.f), false, FVector(0.f, 1.f, 0.f)},
		{TEXT("on the axis"), FVector::ZeroVector, FVector(500.f, 0.f, 0.f), true, FVector::UpVector},
		{TEXT("behind the player"), FVector::ZeroVector, FVector(-500.f, 10.f, 0.f), false, FVector(0.f, 1.f, 0.f)},
		{TEXT("beyond the enemy"), FVector::ZeroVector, FVector(1500.f, 10.f, 0.f), false, FVector(0.f, 1.f, 0.f)},
		{TEXT("the player on the enemy"), FVector(1000.f, 0.f, 0.f), FVector(500.f, 0.f, 0.f), false, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		// A start value that no case expects, so a call that leaves Away unwritten fails the
		// comparison.
		FVector Away = FVector(7.f);
		EXPECT_EQ(Enemy->IsPointInViewConeToEnemy(Case.PlayerLoc, Case.Point, 100.f, Away), Case.bInside) << Case.Name;
		// With the player on the enemy there is no axis to measure from, so only the refusal is
		// checked.
		if (Case.PlayerLoc != Enemy->GetActorLocation())
		{
			EXPECT_TRUE(Away.Equals(Case.Away, 1e-4f)) << Case.Name;
		}
	}
}
