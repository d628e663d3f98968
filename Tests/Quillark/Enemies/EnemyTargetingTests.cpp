// The switch decision of the enemy perception's Advanced order: a candidate replaces the current
// target only once the target was held its minimum time, when it is enough closer, and the
// enemies aggroed on the two players steer the choice once there are enough of them.
#include "EnemyTargetingTestTypes.h"
#include "EnemyWorldTest.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "GameFramework/PlayerStart.h"

#include <gtest/gtest.h>

namespace
{
class FEnemyTargetingTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->AIControllerClass = AEnemyTestPerceptionController::StaticClass(); });
		Perception = Cast<UEnemyTestPerception>(Enemy->GetEnemyController()->GetEnemyPerceptionComponent());
		ASSERT_NE(Perception, nullptr);
		Old = World->SpawnActor<APlayerStart>(FVector(1500.f, 0.f, 0.f), FRotator::ZeroRotator);
		New = World->SpawnActor<APlayerStart>(FVector(0.f, 1400.f, 0.f), FRotator::ZeroRotator);
		// Far enough into the world that the target can have been held for seconds.
		Step(300);
		const float Now = World->GetTimeSeconds();
		Perception->AddCandidate(Old, Now);
		Perception->AddCandidate(New, Now);
	}

	// The current target was chosen Seconds ago.
	void HeldFor(float Seconds) { Perception->SetCurrentTarget(Old, World->GetTimeSeconds() - Seconds); }

	// Enemies aggroed on each candidate (on top of the deciding one, which has no target).
	void Aggro(int32 OnOld, int32 OnNew)
	{
		for (AEnemyTestEnemy* Other : Others)
		{
			Other->Destroy();
		}
		Others.Reset();
		for (int32 Index = 0; Index < OnOld + OnNew; ++Index)
		{
			AEnemyTestEnemy* Other = SpawnEnemy(FVector(0.f, 300.f * (Index + 1), 0.f));
			Other->SetCurrentTarget(Index < OnOld ? Old : New);
			Others.Add(Other);
		}
	}

	AEnemyTestEnemy* Enemy = nullptr;
	UEnemyTestPerception* Perception = nullptr;
	// Candidates with a place of their own (a plain actor has no root to be at).
	AActor* Old = nullptr;
	AActor* New = nullptr;
	TArray<AEnemyTestEnemy*> Others;
};
}

TEST_F(FEnemyTargetingTest, ACandidateDisplacesTheTargetOnlyWhenHeldLongEnoughAndCloseEnough)
{
	HeldFor(2.f);
	EXPECT_FALSE(Perception->ShouldSwitchTarget(Old, New, 1500.f, 500.f)) << "held 2 s of the 3 s minimum";
	HeldFor(3.f);
	struct FCase
	{
		const TCHAR* Name;
		int32 OnOld;
		int32 OnNew;
		float NewDistance;
		bool bSwitch;
	};
	const FCase Cases[] = {
		{TEXT("350 closer: within the 400 hysteresis"), 0, 0, 1150.f, false},
		{TEXT("450 closer"), 0, 0, 1050.f, true},
		{TEXT("20 % of a far target is the larger hysteresis"), 0, 0, 3000.f * 0.8f + 1.f, false},
		{TEXT("4 of 5 on the target is not more than 80 %"), 4, 1, 1050.f, true},
		{TEXT("5 of 5 on the target: switch whatever the distance"), 5, 0, 1400.f, true},
		{TEXT("4 of 5 on the candidate: this one would make it more than 80 %"), 1, 4, 500.f, false},
		{TEXT("below 5 aggroed the shares do not count"), 4, 0, 1400.f, false},
	};
	for (const FCase& Case : Cases)
	{
		Aggro(Case.OnOld, Case.OnNew);
		const float OldDistance = Case.NewDistance > 2000.f ? 3000.f : 1500.f;
		EXPECT_EQ(Perception->ShouldSwitchTarget(Old, New, OldDistance, Case.NewDistance), Case.bSwitch) << TCHAR_TO_UTF8(Case.Name);
	}
}

// The Advanced order asks the same decision with the aggro counts read once for the whole sort.
TEST_F(FEnemyTargetingTest, TheAdvancedOrderPutsTheCandidateFirstOnlyWhenTheDecisionSwitches)
{
	HeldFor(3.f);
	Aggro(0, 0);
	EXPECT_EQ(Perception->GetTargetsByScheme(ETargetScheme::Advanced, false), TArray<AActor*>({Old, New})) << "100 closer keeps the target";
	Aggro(5, 0);
	EXPECT_EQ(Perception->GetTargetsByScheme(ETargetScheme::Advanced, false), TArray<AActor*>({New, Old})) << "every aggroed enemy on the target";
}

// Entries of candidates no longer perceived stay for the keep time, then go at the next update.
TEST_F(FEnemyTargetingTest, AnUnseenCandidateIsKeptForTheKeepTimeOnly)
{
	struct FCase
	{
		float SecondsUnseen;
		bool bKept;
	};
	for (const FCase& Case : {FCase{0.24f, true}, FCase{0.26f, false}})
	{
		AActor* Hidden = World->SpawnActor<APlayerStart>(FVector(500.f, 0.f, 0.f), FRotator::ZeroRotator);
		Perception->AddCandidate(Hidden, World->GetTimeSeconds() - Case.SecondsUnseen);
		Perception->UpdateTargetTracking();
		EXPECT_EQ(Perception->GetInfoAboutTarget(Hidden).Target.Get() == Hidden, Case.bKept) << Case.SecondsUnseen;
	}
}

// An inactive enemy's activation distance bounds its candidates (strictly); an active one's does not.
TEST_F(FEnemyTargetingTest, TheActivationDistanceBoundsAnInactiveEnemysCandidatesOnly)
{
	Perception->SetActivationDistance(1000.f);
	const FVector EnemyLocation = Enemy->GetActorLocation();
	struct FCase
	{
		float Distance;
		bool bActive;
		bool bInside;
	};
	for (const FCase& Case : {FCase{999.9f, false, true}, FCase{1000.f, false, false}, FCase{1000.f, true, true}})
	{
		Enemy->GetEnemyController()->GetEnemyAggressionComponent()->SetAggressionState(
			Case.bActive ? EAggressionState::EAS_Unaware : EAggressionState::EAS_Inactive, true);
		AActor* Candidate = World->SpawnActor<APlayerStart>(EnemyLocation + FVector(0.f, Case.Distance, 0.f), FRotator::ZeroRotator);
		Perception->ForceAggroForTarget(Candidate, 10.f);
		Perception->UpdateTargetTracking();
		EXPECT_EQ(Perception->GetInfoAboutTarget(Candidate).InsideActivationRange, Case.bInside) << Case.Distance << (Case.bActive ? " active" : " inactive");
	}
}

// Orders whose comparison is no strict ordering (random draws, a player test that holds both
// ways) still give back every candidate once.
TEST_F(FEnemyTargetingTest, EveryOrderGivesBackEachCandidateOnceWhateverItsComparison)
{
	HeldFor(5.f);
	TArray<AActor*> All = {Old, New};
	for (int32 Index = 0; Index < 30; ++Index)
	{
		AActor* Candidate = World->SpawnActor<APlayerStart>(FVector(100.f * Index, 50.f * (Index % 7), 0.f), FRotator::ZeroRotator);
		Perception->AddCandidate(Candidate, World->GetTimeSeconds());
		All.Add(Candidate);
	}
	Aggro(3, 3);
	const ETargetScheme Schemes[] = {ETargetScheme::Random, ETargetScheme::Different, ETargetScheme::Player1, ETargetScheme::Player2, ETargetScheme::Advanced,
		ETargetScheme::Closest, ETargetScheme::Left};
	for (ETargetScheme Scheme : Schemes)
	{
		for (int32 Run = 0; Run < 20; ++Run)
		{
			const TArray<AActor*> Sorted = Perception->GetTargetsByScheme(Scheme, false);
			ASSERT_EQ(Sorted.Num(), All.Num()) << static_cast<int32>(Scheme);
			ASSERT_EQ(TSet<AActor*>(Sorted).Num(), All.Num()) << static_cast<int32>(Scheme) << ": each once";
			for (AActor* Candidate : All)
			{
				ASSERT_TRUE(Sorted.Contains(Candidate)) << static_cast<int32>(Scheme);
			}
		}
	}
}
