// The flying behaviours: the reference height, the dive's states and warnings, the follow's bands
// and heading probe; over a 4,000-unit floor at z 0, with the host player standing on it and a
// flying test enemy high above.
#include "EnemyFlyingTestTypes.h"
#include "EnemyWorldTest.h"

#include "Engine/BlockingVolume.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingFollowPlayer.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
constexpr float FlyingFrame = 1.f / 60.f;

class FEnemyFlyingTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
		Player = PlaceHost(FVector(-1000.f, 0.f, 100.f));
		Enemy = SpawnEnemy(FVector(1000.f, 0.f, 1000.f));
		ASSERT_NE(Enemy, nullptr);
		Controller = Enemy->GetEnemyController();
		ASSERT_NE(Controller, nullptr);
		Flying = Enemy->GetFlyingMovementComponent();
		ASSERT_NE(Flying, nullptr);
		Flying->SetMovementMode(MOVE_Flying);
		Step(2);
	}

	template <typename T>
	T* MakeBehaviour()
	{
		return NewBehaviour<T>(Controller, Enemy);
	}

	const FEnemyRotationRequest* RotationRequest(EEnemyRotationSource Source) const
	{
		return Controller->GetEnemyRotationComponent()->FindRequest(Source);
	}

	APlayerCharacter* Player = nullptr;
	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyControllerBase* Controller = nullptr;
	UCorvainFlyingMovementComponent* Flying = nullptr;
};
}

// The reference height is the floor under the enemy, refreshed every half second; in combat it is
// the target's height instead.
TEST_F(FEnemyFlyingTest, TheReferenceHeightIsTheFloorOutOfCombatAndTheTargetsHeightInIt)
{
	ForceTarget(*Controller, Player);
	Controller->GetEnemyAggressionComponent()->SetAggressionState(EAggressionState::EAS_Hunting, true);
	UEnemyTestFlyingDive* Dive = MakeBehaviour<UEnemyTestFlyingDive>();
	Dive->GroundHeight = -1.f;
	Dive->UpdateAwareness(FlyingFrame);
	EXPECT_EQ(Dive->GroundHeight, -1.f) << "the first update only runs the timer down";
	Dive->UpdateAwareness(FlyingFrame);
	EXPECT_NEAR(Dive->GroundHeight, 0.f, 0.01f) << "the floor, not the enemy's own body";

	Controller->GetEnemyAggressionComponent()->SetAggressionState(EAggressionState::EAS_InCombat, true);
	Dive->GroundHeight = -1.f;
	Dive->UpdateAwareness(0.49f);
	EXPECT_EQ(Dive->GroundHeight, -1.f) << "within half a second of the last refresh";
	Dive->UpdateAwareness(0.02f);
	Dive->UpdateAwareness(FlyingFrame);
	EXPECT_FLOAT_EQ(Dive->GroundHeight, Player->GetActorLocation().Z);

	float Height = 7.f;
	EXPECT_FALSE(Dive->TryGetHeightAtPos(FVector(5000.f, 0.f, 1000.f), Height)) << "no floor out there";
	EXPECT_EQ(Height, 7.f);
}

// Charged for 1.5 s (the warning), the dive flies at the target and ends 0.25 s after coming
// within AttackStartDistance of its dive target; the enemy announces preparing, attacking and the
// end of the attack, in that order.
TEST_F(FEnemyFlyingTest, ADiveChargesDivesAndEndsWithItsAttackPhasesInOrder)
{
	ForceTarget(*Controller, Player);
	UEnemyTestFlyingDive* Dive = MakeBehaviour<UEnemyTestFlyingDive>();
	Dive->UpdateAwareness(FlyingFrame);
	Dive->UpdateAwareness(FlyingFrame);
	ASSERT_TRUE(Dive->IsRunnableMaster()) << "1,000 above the floor, 2,000 from the target";
	Dive->Settings.MinDiveHeight = 1200.f;
	EXPECT_FALSE(Dive->IsRunnableMaster()) << "too low";
	Dive->Settings.MinDiveHeight = 500.f;
	Dive->Settings.MaxDiveDistanceXY = 1500.f;
	EXPECT_FALSE(Dive->IsRunnableMaster()) << "too far";
	Dive->Settings.MaxDiveDistanceXY = 10000.f;

	TArray<EAttackPhase> Phases;
	const auto Note = [&]() {
		if (Phases.IsEmpty() || Phases.Last() != Enemy->GetAttackPhase())
		{
			Phases.Add(Enemy->GetAttackPhase());
		}
	};
	UEnemyTestDiveRecorder* Recorder = NewObject<UEnemyTestDiveRecorder>(World);
	Recorder->Listen(Dive);
	Dive->EnterRunning();
	Note();
	EXPECT_EQ(Dive->DiveState, EFlyingDiveState::Charge);
	EXPECT_EQ(Dive->GetBehaviorRunState(), EBehaviorRunState::KeepRunning);
	const FVector Start = Enemy->GetActorLocation();
	float Time = 0.f;
	float DiveStart = -1.f;
	float Ending = -1.f;
	for (int32 Step = 0; Step < 600 && Dive->GetBehaviorRunState() != EBehaviorRunState::Finished; ++Step)
	{
		Dive->Update(FlyingFrame);
		Time += FlyingFrame;
		Note();
		if (Dive->DiveState == EFlyingDiveState::Dive && DiveStart < 0.f)
		{
			DiveStart = Time;
			EXPECT_TRUE(Enemy->GetActorLocation().Equals(Start, 1.f)) << "a charging flyer hangs still";
		}
		if (Dive->DiveState == EFlyingDiveState::Dive && Ending < 0.f && FVector::Dist2D(Dive->DiveTarget, Enemy->GetActorLocation()) < Dive->Settings.AttackStartDistance)
		{
			Ending = Time;
		}
		FGameWorldTest::Step();
	}
	ASSERT_EQ(Dive->GetBehaviorRunState(), EBehaviorRunState::Finished);
	EXPECT_GE(DiveStart, 1.5f);
	EXPECT_LE(DiveStart, 1.5f + 2.5f * FlyingFrame);
	ASSERT_GT(Ending, 0.f) << "never came close";
	EXPECT_GE(Time - Ending, 0.25f - 0.5f * FlyingFrame);
	EXPECT_LE(Time - Ending, 0.25f + 1.5f * FlyingFrame);
	EXPECT_LT(Enemy->GetActorLocation().Z, Start.Z - 300.f) << "it dived";
	Dive->ExitRunning();
	Note();
	EXPECT_EQ(Phases, (TArray<EAttackPhase>{EAttackPhase::EAP_Preparing, EAttackPhase::EAP_Attacking, EAttackPhase::EAP_NotAttacking}));
	EXPECT_EQ(Recorder->Starts, 1);
	EXPECT_EQ(Recorder->Completed, (TArray<EFlyingDiveState>{EFlyingDiveState::Dive}));
	EXPECT_EQ(Dive->DiveState, EFlyingDiveState::None);
}

// The claw attack ends when the dive target falls behind its entry direction; the flyer then
// looks along the entry direction's horizontal part (with no pitch), and a straight-down entry
// sends no turn at all. Its claw request lasts exactly as long as the attack.
TEST_F(FEnemyFlyingTest, AnEndedAttackRecoversLookingAlongTheLevelEntryDirection)
{
	ForceTarget(*Controller, Player);
	UEnemyTestFlyingDive* Dive = MakeBehaviour<UEnemyTestFlyingDive>();
	UHitboxManagerComponent* Hitboxes = Enemy->GetHitboxManagerComponent();
	const FVector At = Enemy->GetActorLocation();
	Dive->EnterRunning();
	Dive->DiveTarget = At + FVector(500.f, 500.f, -1000.f);
	Dive->SetState(EFlyingDiveState::Attack);
	for (int32 Step = 0; Step < 3; ++Step)
	{
		Dive->Update(FlyingFrame);
	}
	EXPECT_EQ(Dive->DiveState, EFlyingDiveState::Attack);
	EXPECT_EQ(Hitboxes->GetRequestedAttacks().Num(), 1) << "one live claw request, whatever the frames";
	// The target is now behind: dot(entry, to target) < 0.
	Dive->DiveTarget = At - FVector(10.f, 10.f, 0.f);
	Dive->Update(FlyingFrame);
	EXPECT_EQ(Dive->DiveState, EFlyingDiveState::Recovery);
	EXPECT_EQ(Hitboxes->GetRequestedAttacks().Num(), 0);
	const FEnemyRotationRequest* Look = RotationRequest(EEnemyRotationSource::ERS_Movement);
	ASSERT_NE(Look, nullptr);
	EXPECT_NEAR(Look->Rotation.Yaw, 45.f, 0.01f);
	EXPECT_NEAR(Look->Rotation.Pitch, 0.f, 0.01f);

	Dive->Settings.bRotatePitchDuringRecovery = true;
	Dive->RequestRotation();
	EXPECT_LT(RotationRequest(EEnemyRotationSource::ERS_Movement)->Rotation.Pitch, -50.f) << "with pitch it looks down its dive";

	Dive->Settings.bRotatePitchDuringRecovery = false;
	Dive->AttackEntryVelocity = FVector(0.f, 0.f, -1000.f);
	Controller->GetEnemyRotationComponent()->AddRotationRequest(FEnemyRotationRequest(EEnemyRotationSource::ERS_Movement, FRotator(0.f, 123.f, 0.f), -1.f), true);
	Dive->RequestRotation();
	EXPECT_NEAR(RotationRequest(EEnemyRotationSource::ERS_Movement)->Rotation.Yaw, 123.f, 0.01f) << "a vertical entry sends no turn";

	// Recovery brakes, asks for no move and finishes after RecoveryTime.
	Dive->Settings.RecoveryTime = 0.1f;
	FGameWorldTest::Step();
	for (int32 Step = 0; Step < 10; ++Step)
	{
		Dive->Update(FlyingFrame);
		EXPECT_EQ(Flying->GetCurrentRequest(), EFlyingMovementRequest::None);
		EXPECT_EQ(Flying->GetMovementParameterValue(EFlyingMovementParameter::DecelerationXY), 50000.f);
		FGameWorldTest::Step();
	}
	EXPECT_EQ(Dive->GetBehaviorRunState(), EBehaviorRunState::Finished);
}

TEST_F(FEnemyFlyingTest, TheAttackCurveBendsOnlyTheVerticalPartAndKeepsItsSign)
{
	UEnemyTestFlyingDive* Dive = MakeBehaviour<UEnemyTestFlyingDive>();
	struct FCase
	{
		const TCHAR* Name;
		bool bCurve;
		float Z;
		float Expected;
	};
	const FCase Cases[] = {
		{TEXT("no curve"), false, -0.5f, -0.5f},
		{TEXT("level stays level"), true, 0.f, 0.f},
		{TEXT("down stays down"), true, -0.5f, -2.f * FMath::Pow(0.5f, 0.75f)},
		{TEXT("up stays up"), true, 0.25f, 2.f * FMath::Pow(0.25f, 0.75f)},
	};
	for (const FCase& Case : Cases)
	{
		Dive->Settings.bUseAttackDownwardsCurve = Case.bCurve;
		const FVector Bent = Dive->ApplyAttackCurve(FVector(0.3f, -0.4f, Case.Z));
		EXPECT_NEAR(Bent.Z, Case.Expected, 1e-4f) << Case.Name;
		EXPECT_EQ(Bent.X, 0.3f) << Case.Name;
		EXPECT_EQ(Bent.Y, -0.4f) << Case.Name;
	}
}

// With the distance band on, the follow closes in from its far edge on, holds still from its near
// edge up and backs away (facing the target) from closer in; a still follow finishes.
TEST_F(FEnemyFlyingTest, FollowingClosesInAtTheBandsFarEdgeHoldsAtItsNearEdgeAndBacksOffInside)
{
	ForceTarget(*Controller, Player);
	UBehaviorFlyingFollowPlayer* Follow = MakeBehaviour<UBehaviorFlyingFollowPlayer>();
	Follow->BehaviorSettings.bAttemptToKeepDistanceInRange = true;
	struct FCase
	{
		const TCHAR* Name;
		float DistanceXY;
		FVector Direction;
		bool bFinished;
		bool bLooksAtTarget;
	};
	// The target stands at x -1000; the enemy east of it, 900 higher.
	const FCase Cases[] = {
		{TEXT("at Max: moves towards the target"), 1500.f, FVector(-1.f, 0.f, 0.f), false, false},
		{TEXT("beyond Max"), 2500.f, FVector(-1.f, 0.f, 0.f), false, false},
		{TEXT("at Min: stays"), 1000.f, FVector::ZeroVector, true, false},
		{TEXT("closer than Min: backs away facing the target"), 400.f, FVector(1.f, 0.f, 0.f), false, true},
	};
	for (const FCase& Case : Cases)
	{
		Controller->GetEnemyRotationComponent()->AddRotationRequest(FEnemyRotationRequest(EEnemyRotationSource::ERS_RootLookAt, FRotator::ZeroRotator, 0.f), true);
		Enemy->SetActorLocation(FVector(Player->GetActorLocation().X + Case.DistanceXY, 0.f, 1000.f));
		Follow->EnterRunning();
		const FVector Direction = Follow->GetFollowVelocityDir(Enemy, Player->GetActorLocation(), false);
		EXPECT_TRUE(Direction.Equals(Case.Direction, 1e-4f)) << Case.Name << " " << *Direction.ToString();
		Follow->Update(FlyingFrame);
		EXPECT_EQ(Follow->GetBehaviorRunState() == EBehaviorRunState::Finished, Case.bFinished) << Case.Name;
		const float LookYaw = RotationRequest(EEnemyRotationSource::ERS_RootLookAt)->Rotation.Yaw;
		EXPECT_EQ(FMath::IsNearlyEqual(FMath::Abs(LookYaw), 180.f, 0.1f), Case.bLooksAtTarget) << Case.Name << " " << LookYaw;
		Follow->ExitRunning();
	}
}

// While running, the bands narrow by HysteresisPercent at both ends: at 0.5 only the midpoint is
// in; idle, the whole band is.
TEST_F(FEnemyFlyingTest, HysteresisNarrowsTheBandsWhileRunningAndAtOneHalfLeavesOnlyTheMidpoint)
{
	ForceTarget(*Controller, Player);
	UBehaviorFlyingFollowPlayer* Follow = MakeBehaviour<UBehaviorFlyingFollowPlayer>();
	FBehaviorFlyingFollowPlayerSettings& S = Follow->BehaviorSettings;
	S.bAttemptToKeepDistanceInRange = true;
	S.HysteresisPercent = 0.5f;
	struct FCase
	{
		float DistanceXY;
		bool bRunning;
		bool bInPosition;
	};
	const FCase Cases[] = {
		{1250.f, true, true},
		{1240.f, true, false},
		{1260.f, true, false},
		{1010.f, false, true},
		{1490.f, false, true},
		{1510.f, false, false},
	};
	const float TargetX = Player->GetActorLocation().X;
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorLocation(FVector(TargetX + Case.DistanceXY, 0.f, 1000.f));
		if (Case.bRunning)
		{
			Follow->EnterRunning();
		}
		EXPECT_EQ(Follow->IsInDesiredPosition(true, true, true), Case.bInPosition) << Case.DistanceXY << (Case.bRunning ? " running" : " idle");
		EXPECT_EQ(Follow->IsRunnable(), !Case.bInPosition) << Case.DistanceXY;
		if (Case.bRunning)
		{
			Follow->ExitRunning();
		}
	}
	// The elevation band: 900 up over 1,250 is about 35.8 degrees.
	S.HysteresisPercent = 0.f;
	S.bAttemptToKeepAngleInRange = true;
	S.TargetAngleToPlayer = FMinMaxFloat{-45.f, 30.f};
	Enemy->SetActorLocation(FVector(TargetX + 1250.f, 0.f, Player->GetActorLocation().Z + 900.f));
	EXPECT_FALSE(Follow->IsInDesiredPosition(true, true, false));
	EXPECT_TRUE(Follow->IsInDesiredPosition(false, true, false));
	S.TargetAngleToPlayer = FMinMaxFloat{30.f, 40.f};
	EXPECT_TRUE(Follow->IsInDesiredPosition(true, true, false));
}

// The probe is as long as the flyer's horizontal speed limit: without speed it is stuck whenever
// the threshold is above 0; a wall close ahead leaves it unstuck while one detour is clear, and
// stuck once every detour is blocked too.
TEST_F(FEnemyFlyingTest, TheHeadingProbeIsStuckOnlyWhenBlockedCloseAheadWithNoDetour)
{
	UBehaviorFlyingFollowPlayer* Follow = MakeBehaviour<UBehaviorFlyingFollowPlayer>();
	const FVector At = Enemy->GetActorLocation();
	Flying->SetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, 0.f);
	Follow->CheckHeading(FVector(1.f, 0.f, 0.f));
	EXPECT_TRUE(Follow->IsStuck()) << "no speed";

	Flying->SetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, 800.f);
	Follow->CheckHeading(FVector(1.f, 0.f, 0.f));
	EXPECT_FALSE(Follow->IsStuck()) << "a clear way";

	// A wall 100 ahead, 100 wide and tall: the 45-degree detours pass its edges.
	AActor* Wall = SpawnWall(At + FVector(150.f, 0.f, 0.f), FVector(50.f, 50.f, 50.f));
	Follow->CheckHeading(FVector(1.f, 0.f, 0.f));
	EXPECT_FALSE(Follow->IsStuck()) << "a detour is clear";

	Wall->SetActorScale3D(FVector(1.f, 60.f, 60.f));
	Follow->CheckHeading(FVector(1.f, 0.f, 0.f));
	EXPECT_TRUE(Follow->IsStuck()) << "blocked 100 ahead, every detour too";

	Wall->SetActorLocation(At + FVector(550.f, 0.f, 0.f));
	Follow->CheckHeading(FVector(1.f, 0.f, 0.f));
	EXPECT_FALSE(Follow->IsStuck()) << "blocked, but farther than the 200 threshold";
}
