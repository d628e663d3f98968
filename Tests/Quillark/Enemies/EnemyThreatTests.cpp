// The enemy manager's threat figures: the biggest threat, the audio threat and its levels.
#include "EnemyThreatTestTypes.h"
#include "EnemyWorldTest.h"

#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
// Every test here starts with a host player at the origin. Hunter supplies the enemies that count
// as threats, and Group supplies the settings that turn their number into an audio threat value.
class FEnemyThreatTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		PlaceHost(FVector(0.f, 0.f, 0.f));
	}

	// An enemy hunting the player, its controller's decisions kept out of the way.
	AEnemyTestEnemy* Hunter(const FVector& Location, UClass* Class = nullptr)
	{
		// With the controller class cleared in the spawn callback, no AI controller takes the
		// enemy over, so the state set below holds until a test changes it. A null Class spawns
		// the plain test enemy.
		AEnemyTestEnemy* Enemy = SpawnEnemy(Location, [](AEnemyTestEnemy* New) { New->AIControllerClass = nullptr; }, Class);
		Enemy->SetAggressionStateForTest(EAggressionState::EAS_Hunting);
		return Enemy;
	}

	// Each hunting enemy of the class adds Base, and the class's sum stops at Max: with 6 and 10,
	// two enemies give 10, not 12.
	static FEnemyAudioThreatSettingsGroup Group(UClass* Class, float Base, float Max)
	{
		FEnemyAudioThreatSettingsGroup Result;
		Result.Enemies.Add(TSoftClassPtr<AEnemyBase>(Class));
		Result.Settings.BaseThreatValuePerEnemy = Base;
		Result.Settings.MaxTotalThreatFromEnemyType = Max;
		return Result;
	}
};
}

TEST_F(FEnemyThreatTest, TheAudioThreatLevelClimbsAndFallsWithHysteresis)
{
	AEnemyManager* EnemyManager = Manager();
	// The index is the level. The first number is the value that enters it, the second the value
	// below which it is left, so level 2 is entered at 20 but held down to 15.
	EnemyManager->EnemyAudioThreatSettings.LevelSettings = {{0.f, 0.f}, {10.f, 6.f}, {20.f, 15.f}};
	// The cap of 1000 lies far above 25 hunters, so the count alone decides the value.
	EnemyManager->EnemyAudioThreatSettings.GroupThreatSettings = {Group(AEnemyTestEnemy::StaticClass(), 1.f, 1000.f)};
	TArray<AEnemyTestEnemy*> Enemies;
	for (int32 Index = 0; Index < 25; ++Index)
	{
		Enemies.Add(Hunter(FVector(100.f * Index, 500.f, 0.f)));
	}
	UEnemyThreatLevelRecorder* Changes = NewObject<UEnemyThreatLevelRecorder>();
	// Bound before the first update, or the jump from 0 to 2 would go unrecorded.
	EnemyManager->OnEnemyAudioThreatLevelChanged.AddDynamic(Changes, &UEnemyThreatLevelRecorder::OnLevels);

	// Each living hunter adds 1: 25, then 12, then 5.
	const auto SetHunters = [&](int32 Count) {
		for (int32 Index = 0; Index < Enemies.Num(); ++Index)
		{
			Enemies[Index]->SetAggressionStateForTest(Index < Count ? EAggressionState::EAS_Hunting : EAggressionState::EAS_Alert);
		}
		// One update per count, so each call below can add at most one entry to the recorder.
		EnemyManager->UpdateAudioThreatLevel();
	};
	SetHunters(25);
	EXPECT_EQ(EnemyManager->GetCurrentAudioThreatLevel(), 2) << "two levels in one update";
	SetHunters(12);
	EXPECT_EQ(EnemyManager->GetCurrentAudioThreatLevel(), 1) << "12 < 15 leaves level 2, 12 >= 6 keeps level 1";
	SetHunters(5);
	EXPECT_EQ(EnemyManager->GetCurrentAudioThreatLevel(), 0);
	// The climb past level 1 is announced once, as 0 to 2, not as two steps.
	EXPECT_EQ(Changes->Levels, (TArray<FIntPoint>{{0, 2}, {2, 1}, {1, 0}}));
}

TEST_F(FEnemyThreatTest, AClassAddsAtMostItsCapAndTheExactClassGroupWins)
{
	AEnemyManager* EnemyManager = Manager();
	// The exact class in an earlier group beats its parent class in a later one.
	EnemyManager->EnemyAudioThreatSettings.GroupThreatSettings = {
		Group(AEnemyTestBoss::StaticClass(), 6.f, 10.f),
		Group(AEnemyTestEnemy::StaticClass(), 100.f, 1000.f),
	};
	Hunter(FVector(300.f, 0.f, 0.f), AEnemyTestBoss::StaticClass());
	Hunter(FVector(600.f, 0.f, 0.f), AEnemyTestBoss::StaticClass());
	EXPECT_FLOAT_EQ(EnemyManager->GetCurrentAudioThreatValue(), 10.f) << "two of 6 capped at 10";
	Hunter(FVector(900.f, 0.f, 0.f));
	// The bosses keep their capped 10 and the plain enemy adds 100 from the second group.
	EXPECT_FLOAT_EQ(EnemyManager->GetCurrentAudioThreatValue(), 110.f);
}

// The cap holds per enemy class: classes listed in one group each add up to it.
TEST_F(FEnemyThreatTest, EachClassOfAGroupHasItsOwnCap)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 Enemies;
		int32 Bosses;
		float Expected;
	};
	// One of each is 6 + 6 = 12, above the cap of 10, which a cap shared by the group would not
	// allow.
	const FCase Cases[] = {
		{TEXT("two of each class"), 2, 2, 20.f},
		{TEXT("two of one class"), 2, 0, 10.f},
		{TEXT("one of each"), 1, 1, 12.f},
	};
	AEnemyManager* EnemyManager = Manager();
	FEnemyAudioThreatSettingsGroup Shared = Group(AEnemyTestEnemy::StaticClass(), 6.f, 10.f);
	Shared.Enemies.Add(TSoftClassPtr<AEnemyBase>(AEnemyTestBoss::StaticClass()));
	EnemyManager->EnemyAudioThreatSettings.GroupThreatSettings = {Shared};
	for (const FCase& Case : Cases)
	{
		TArray<AEnemyTestEnemy*> Spawned;
		for (int32 Index = 0; Index < Case.Enemies + Case.Bosses; ++Index)
		{
			Spawned.Add(Hunter(FVector(300.f * (Index + 1), 0.f, 0.f), Index < Case.Enemies ? nullptr : AEnemyTestBoss::StaticClass()));
		}
		EXPECT_FLOAT_EQ(EnemyManager->GetCurrentAudioThreatValue(), Case.Expected) << Case.Name;
		// The enemies stay in the world, so they must stop hunting before the next case. Otherwise
		// the two bosses of the first row would still add 10 and the second would read 20.
		for (AEnemyTestEnemy* Enemy : Spawned)
		{
			Enemy->SetAggressionStateForTest(EAggressionState::EAS_Alert);
		}
	}
}

// After an enemy lost sight of the player its threat fades from the decay's start to its end.
TEST_F(FEnemyThreatTest, ALostSightFadesTheThreatBetweenTheDecayTimes)
{
	struct FCase
	{
		float SecondsOutOfSight;
		float Start;
		float End;
		float Expected;
	};
	// Between the times the factor falls linearly: at 4 s, (6 - 4) / (6 - 2) = 0.5. With an end at
	// or before the start there is no ramp, just a drop to 0 past the start. The last row has
	// reached its end but not its start and still gives 1.
	const FCase Cases[] = {
		{0.f, 2.f, 6.f, 1.f},
		{2.f, 2.f, 6.f, 1.f},
		{4.f, 2.f, 6.f, 0.5f},
		{6.f, 2.f, 6.f, 0.f},
		{60.f, 2.f, 6.f, 0.f},
		{2.5f, 2.f, 2.f, 0.f},
		{2.5f, 2.f, 1.f, 0.f},
		{1.f, 2.f, 1.f, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(AEnemyManager::LineOfSightDecayFactor(Case.SecondsOutOfSight, Case.Start, Case.End), Case.Expected)
			<< Case.SecondsOutOfSight << " s out of sight, decay " << Case.Start << " to " << Case.End;
	}
}

TEST_F(FEnemyThreatTest, TheBiggestThreatIsTheEnemyFurthestIntoItsAttack)
{
	AEnemyManager* EnemyManager = Manager();
	EXPECT_FLOAT_EQ(EnemyManager->GetBiggestThreatDodgeWindowLength(), 0.45f) << "no threat, no override";
	AEnemyTestEnemy* Preparing = Hunter(FVector(300.f, 0.f, 0.f));
	AEnemyTestEnemy* Attacking = Hunter(FVector(600.f, 0.f, 0.f));
	AEnemyTestEnemy* Later = Hunter(FVector(900.f, 0.f, 0.f));
	Preparing->MulticastSetAttackPhase(EAttackPhase::EAP_Preparing, 1.f, -1.f);
	Attacking->MulticastSetAttackPhase(EAttackPhase::EAP_Attacking, 100.f, -1.f);
	Later->MulticastSetAttackPhase(EAttackPhase::EAP_Attacking, 1.f, -1.f);
	// After ten frames Later is far deeper into its 1 s attack than Attacking into its 100 s one.
	Step(10);
	// Without elapsed phase time the progress would tie at 0 and the winner would prove nothing.
	ASSERT_GT(Later->GetTimeInAttackPhase(), 0.f);
	EnemyManager->UpdateBiggestThreat();
	EXPECT_EQ(EnemyManager->GetBiggestThreat(), Later) << "attacking first, then the larger progress";
	EXPECT_EQ(EnemyManager->GetBiggestThreats().Num(), 3);
	EXPECT_FLOAT_EQ(EnemyManager->GetBiggestThreatDodgeWindowLength(), 0.2f) << "an attack leaves the critical window";

	// A biggest threat whose duration went negative stays a candidate; a newcomer with one is none.
	Later->UpdateAttackPhaseDurationRemaining(-5.f);
	Preparing->MulticastSetAttackPhase(EAttackPhase::EAP_NotAttacking, 0.f, -1.f);
	Attacking->MulticastSetAttackPhase(EAttackPhase::EAP_Attacking, 1.f, -1.f);
	// Attacking is not the biggest threat when its duration goes negative, so unlike Later it
	// drops out.
	Attacking->UpdateAttackPhaseDurationRemaining(-5.f);
	EnemyManager->UpdateBiggestThreat();
	EXPECT_EQ(EnemyManager->GetBiggestThreat(), Later);
	EXPECT_EQ(EnemyManager->GetBiggestThreats().Num(), 1);
	// The time left is held at 0 although the remaining duration was set to -5.
	EXPECT_EQ(EnemyManager->GetBiggestThreatAttackPhaseTimeLeft(), 0.f);
}
