// The flying behaviours: the reference height, the dive's states and warnings, the follow's bands
// and heading probe, hovering, strafing and wandering; over a 4,000-unit floor at z 0, with the host player standing on it and a
// flying test enemy high above.
#include "Hitbox/HitboxManagerTestAccess.h"
#include "EnemyFlyingTestTypes.h"
#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/BlockingVolume.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/ArenaFlyingDive.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingFollowPlayer.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingHover.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingQuickStrafe.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingStrafeAroundPlayer.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingWander.h"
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

// The arena flyer's dive turns into its claw attack once its target is within the attack's
// reach (the dive alone never attacks), and the claw, one request for the whole attack, hurts
// the player it reaches once: the arena's claw does not hurt again (a negative cooldown).
TEST_F(FEnemyFlyingTest, TheArenaFlyersDiveTurnsIntoItsClawWhichHurtsThePlayerItReachesOnce)
{
	ForceTarget(*Controller, Player);
	UArenaFlyingDive* Dive = MakeBehaviour<UArenaFlyingDive>();
	Dive->Settings.DiveTargetHeightOffset = 0.f;
	Dive->UpdateAwareness(FlyingFrame);
	Dive->UpdateAwareness(FlyingFrame);
	USphereComponent* Claw = NewObject<USphereComponent>(Enemy, TEXT("Claw"));
	Claw->SetupAttachment(Enemy->GetRootComponent());
	Claw->SetSphereRadius(60.f);
	// What the arena's "OverlapOnlyPawn" claw does, without this world's profiles.
	Claw->SetCollisionObjectType(ECC_WorldDynamic);
	Claw->SetCollisionResponseToAllChannels(ECR_Ignore);
	Claw->SetCollisionResponseToChannel(Player->GetCapsuleComponent()->GetCollisionObjectType(), ECR_Overlap);
	Claw->RegisterComponent();
	UHitboxManagerComponent* Hitboxes = Enemy->GetHitboxManagerComponent();
	const FName ClawAttack(TEXT("DiveClaw"));
	FHitboxManagerTestAccess::AddGroup(*Hitboxes, ClawAttack, {Claw});
	FHitboxAttack Attack;
	Attack.AttackName = ClawAttack;
	Attack.HitboxGroups = {ClawAttack};
	Attack.DamagesList = {FMeleeDamage{UEnemyTestClawDamageType::StaticClass(), 1.f, NAME_None}};
	FHitboxManagerTestAccess::AddAttack(*Hitboxes, Attack);
	UHealthComponent* Health = Player->FindComponentByClass<UHealthComponent>();
	ASSERT_NE(Health, nullptr);
	Health->MaximumMaxHealth = FMath::Max(Health->MaximumMaxHealth, 100.f);
	Health->ResetMaxHealth(100.f);

	Dive->EnterRunning();
	TArray<EFlyingDiveState> States;
	int32 MostClawRequests = 0;
	for (int32 Step = 0; Step < 900 && Dive->GetBehaviorRunState() != EBehaviorRunState::Finished; ++Step)
	{
		Dive->Update(FlyingFrame);
		if (States.IsEmpty() || States.Last() != Dive->DiveState)
		{
			States.Add(Dive->DiveState);
		}
		FGameWorldTest::Step();
		MostClawRequests = FMath::Max(MostClawRequests, FHitboxManagerTestAccess::CountLiveRequests(*Hitboxes, ClawAttack));
	}
	EXPECT_EQ(States, (TArray<EFlyingDiveState>{EFlyingDiveState::Charge, EFlyingDiveState::Dive, EFlyingDiveState::Attack, EFlyingDiveState::Recovery}));
	EXPECT_EQ(Dive->GetBehaviorRunState(), EBehaviorRunState::Finished);
	EXPECT_EQ(MostClawRequests, 1) << "one claw request the whole attack";
	EXPECT_EQ(FHitboxManagerTestAccess::CountLiveRequests(*Hitboxes, ClawAttack), 0) << "none outlives the attack";
	EXPECT_FLOAT_EQ(Health->GetHealth(), 90.f) << "clawed once";
}

// The claw attack ends when the dive target falls behind its entry direction; the flyer then
// looks along the entry direction's horizontal part (with no pitch), and a straight-down entry
// sends no turn at all. Its claw request lasts exactly as long as the attack.
TEST_F(FEnemyFlyingTest, AnEndedAttackRecoversLookingAlongTheLevelEntryDirection)
{
	ForceTarget(*Controller, Player);
	UEnemyTestFlyingDive* Dive = MakeBehaviour<UEnemyTestFlyingDive>();
	UHitboxManagerComponent* Hitboxes = Enemy->GetHitboxManagerComponent();
	const FName Claw(TEXT("DiveClaw"));
	FHitboxManagerTestAccess::AddEmptyAttack(*Hitboxes, Claw);
	const FVector At = Enemy->GetActorLocation();
	Dive->EnterRunning();
	Dive->DiveTarget = At + FVector(500.f, 500.f, -1000.f);
	Dive->SetState(EFlyingDiveState::Attack);
	for (int32 Step = 0; Step < 3; ++Step)
	{
		Dive->Update(FlyingFrame);
		FHitboxManagerTestAccess::TickRequests(*Hitboxes, FlyingFrame);
	}
	EXPECT_EQ(Dive->DiveState, EFlyingDiveState::Attack);
	EXPECT_EQ(FHitboxManagerTestAccess::CountLiveRequests(*Hitboxes, Claw), 1) << "one live claw request, whatever the frames";
	// The target is now behind: dot(entry, to target) < 0.
	Dive->DiveTarget = At - FVector(10.f, 10.f, 0.f);
	Dive->Update(FlyingFrame);
	EXPECT_EQ(Dive->DiveState, EFlyingDiveState::Recovery);
	EXPECT_EQ(FHitboxManagerTestAccess::CountLiveRequests(*Hitboxes, Claw), 0);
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

// A hover at the band's bottom keeps its height exactly; from above the band it sinks to the top
// and stops there without passing it, never faster than MaxSpeedZ; its drift brakes to rest.
TEST_F(FEnemyFlyingTest, HoveringSettlesAtTheNearerEdgeOfItsBandWithoutOvershoot)
{
	UBehaviorFlyingHover* Hover = MakeBehaviour<UBehaviorFlyingHover>();
	Enemy->SetActorLocation(FVector(1000.f, 0.f, 500.f));
	Flying->Velocity = FVector(1000.f, 0.f, 0.f);
	Hover->Enter();
	Hover->Update(0.25f);
	const float Floor = Hover->GetFloorHeight();
	EXPECT_NEAR(Floor, 0.f, 0.01f);
	EXPECT_NEAR(Flying->Velocity.Size2D(), 500.f, 0.01f) << "braked by 2,000 a second";
	Hover->Update(0.5f);
	EXPECT_EQ(Flying->Velocity.Size2D(), 0.f) << "and no further than rest";

	// The floor's sampled height wobbles by a thousandth from sample to sample: the speed stays
	// within the bound of that distance, about 1.
	Enemy->SetActorLocation(FVector(1000.f, 0.f, Floor + Hover->MinFlyingHeight));
	for (int32 Step = 0; Step < 30; ++Step)
	{
		Hover->Update(FlyingFrame);
		EXPECT_NEAR(Flying->Velocity.Z, 0.f, 1.f) << "at the band's bottom";
	}

	// From 1,600 above the floor down to the band's top at 1,000, integrated by hand.
	float Z = 1600.f;
	float Speed = 0.f;
	float Fastest = 0.f;
	Enemy->SetActorLocation(FVector(1000.f, 0.f, Z));
	Hover->Update(FlyingFrame);
	for (int32 Step = 0; Step < 600; ++Step)
	{
		Speed = Hover->StepVerticalSpeed(Speed, Z, FlyingFrame);
		Fastest = FMath::Max(Fastest, FMath::Abs(Speed));
		Z += Speed * FlyingFrame;
		ASSERT_GE(Z, Hover->GetDesiredHeight() - 1.f) << "passed the band's top at step " << Step;
	}
	EXPECT_NEAR(Z, Hover->GetDesiredHeight(), 1.f);
	EXPECT_NEAR(Hover->GetDesiredHeight(), Floor + Hover->MaxFlyingHeight, 0.01f);
	EXPECT_LE(Fastest, Hover->MaxSpeedZ);
}

// The floor is sampled every 0.3 s: a rise is followed, a drop of more than MaxFlyingHeight in one
// sample (off the floor's edge, nothing below) is not.
TEST_F(FEnemyFlyingTest, HoveringFollowsARisingFloorButNotASuddenDeepDrop)
{
	SpawnWall(FVector(0.f, 1500.f, 200.f), FVector(300.f, 300.f, 200.f));
	UBehaviorFlyingHover* Hover = MakeBehaviour<UBehaviorFlyingHover>();
	struct FCase
	{
		const TCHAR* Name;
		FVector At;
		float Floor;
	};
	const FCase Cases[] = {
		{TEXT("over the floor"), FVector(0.f, 0.f, 800.f), 0.f},
		{TEXT("over the block"), FVector(0.f, 1500.f, 800.f), 400.f},
		{TEXT("off the floor's edge"), FVector(6000.f, 0.f, 800.f), 400.f},
		{TEXT("back over the floor: 400 down is no deep drop"), FVector(0.f, 0.f, 800.f), 0.f},
	};
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorLocation(Case.At);
		Hover->Update(0.31f);
		EXPECT_NEAR(Hover->GetFloorHeight(), Case.Floor, 0.01f) << Case.Name;
	}
	Enemy->SetActorLocation(FVector(0.f, 1500.f, 800.f));
	Hover->Update(0.1f);
	EXPECT_NEAR(Hover->GetFloorHeight(), 0.f, 0.01f) << "no sample within 0.3 s";
}

// A quick strafe never repeats the quadrant of the last one: with the same draws it takes the next
// quadrant round. Behind a wall from the target no quadrant sees it, and it gives up at once.
TEST_F(FEnemyFlyingTest, AQuickStrafeSkipsTheLastQuadrantAndGivesUpWhenNoneSeesTheTarget)
{
	ForceTarget(*Controller, Player);
	UBehaviorFlyingQuickStrafe* Strafe = MakeBehaviour<UBehaviorFlyingQuickStrafe>();
	const FVector From = Enemy->GetActorLocation();
	FMath::RandInit(77);
	Strafe->EnterRunning();
	const int32 First = Strafe->LastDirIndex;
	// The side step is the unnormalised F x Up: shorter by the line's slope to the target.
	const FVector Line = (Player->GetActorLocation() - From).GetSafeNormal();
	const float Slope = FVector::CrossProduct(Line, FVector::UpVector).Size();
	const float Away = FVector::Dist(Strafe->TargetPosition, From);
	EXPECT_GE(Away, 300.f * Slope - 0.1f);
	EXPECT_LE(Away, 500.f * Slope + 0.1f);
	EXPECT_NEAR(FVector::DotProduct(Strafe->TargetPosition - From, (Player->GetActorLocation() - From).GetSafeNormal()), 0.f, 0.1f) << "square to the target";
	const FVector FirstTarget = Strafe->TargetPosition;
	Strafe->Update(FlyingFrame);
	EXPECT_EQ(Flying->GetCurrentRequest(), EFlyingMovementRequest::MoveTowardsLocation);
	Strafe->ExitRunning();

	FMath::RandInit(77);
	Strafe->EnterRunning();
	EXPECT_EQ(Strafe->LastDirIndex, (First + 1) % 4);
	EXPECT_NEAR(FVector::Dist(Strafe->TargetPosition, FirstTarget), Away * FMath::Sqrt(2.f), 0.5f) << "a quarter turn round the line";
	Enemy->SetActorLocation(Strafe->TargetPosition + FVector(0.f, 0.f, 30.f));
	Strafe->Update(FlyingFrame);
	EXPECT_EQ(Strafe->GetBehaviorRunState(), EBehaviorRunState::Finished) << "there";
	Strafe->ExitRunning();

	Enemy->SetActorLocation(From);
	SpawnWall(FVector(0.f, 0.f, 1000.f), FVector(50.f, 3000.f, 3000.f));
	Strafe->EnterRunning();
	EXPECT_EQ(Strafe->GetBehaviorRunState(), EBehaviorRunState::Finished);
	EXPECT_EQ(Strafe->LastDirIndex, -1);
	Strafe->ExitRunning();
}

// Circling keeps its direction while the player looks at the flyer, and turns back towards the
// middle of the view once the flyer nears its edge, on either side.
TEST_F(FEnemyFlyingTest, StrafingAroundThePlayerTurnsBackBeforeLeavingTheView)
{
	ForceTarget(*Controller, Player);
	UBehaviorFlyingStrafeAroundPlayer* Strafe = MakeBehaviour<UBehaviorFlyingStrafeAroundPlayer>();
	struct FCase
	{
		const TCHAR* Name;
		FVector At;
		int32 Before;
		int32 After;
	};
	// The player stands at x -1000 looking along +X.
	const FCase Cases[] = {
		{TEXT("straight ahead, +1 kept"), FVector(1000.f, 0.f, 1000.f), 1, 1},
		{TEXT("straight ahead, -1 kept"), FVector(1000.f, 0.f, 1000.f), -1, -1},
		{TEXT("far right"), FVector(-900.f, 2000.f, 1000.f), 1, -1},
		{TEXT("far left"), FVector(-900.f, -2000.f, 1000.f), -1, 1},
	};
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorLocation(Case.At);
		const float Angle = Controller->CalculatePlayerCameraToEnemyAngleDegrees2D(Player);
		Strafe->StrafingDirection = Case.Before;
		Strafe->Update(FlyingFrame);
		EXPECT_EQ(Strafe->StrafingDirection, Case.After) << Case.Name << " at " << Angle;
		const FVector ToPlayer = (Player->GetActorLocation() - Case.At).GetSafeNormal();
		EXPECT_TRUE(Flying->RequestedVector.Equals(FVector::CrossProduct(ToPlayer, FVector::UpVector).GetSafeNormal() * Case.After, 1e-3f)) << Case.Name;
		if (Case.Before != Case.After)
		{
			EXPECT_LT(Flying->RequestedVector.Y * Case.At.Y, 0.f) << Case.Name << ": back towards the view";
		}
		EXPECT_EQ(Enemy->GetWolfpackState(), EEnemyWolfpackState::Circling);
	}
}

// Points lie within the leash round the anchor; one drawn beyond it is folded back across the
// anchor. Walls closer than the margin plus the least distance leave the flyer where it is.
TEST_F(FEnemyFlyingTest, WanderPointsStayOnTheLeashAndAreFoldedBackFromBeyondIt)
{
	const FVector From(0.f, 0.f, 1000.f);
	const FVector Anchor(1500.f, 0.f, 1000.f);
	FMath::RandInit(7);
	int32 Folded = 0;
	for (int32 Draw = 0; Draw < 40; ++Draw)
	{
		const FVector Point = UBehaviorFlyingWander::FindWanderLocation(World, From, Anchor, 250.f, 1000.f, 0.f);
		ASSERT_FALSE(Point.Equals(From)) << "open air: the first draw succeeds";
		EXPECT_LE(FVector::Dist(Point, Anchor), 1000.f + 0.5f) << Draw;
		Folded += Point.X > Anchor.X ? 1 : 0;
	}
	EXPECT_GT(Folded, 0) << "from 1,500 away most draws land beyond the leash";

	for (const float X : {-200.f, 200.f})
	{
		SpawnWall(From + FVector(X, 0.f, 0.f), FVector(10.f, 400.f, 400.f));
		SpawnWall(From + FVector(0.f, X, 0.f), FVector(400.f, 10.f, 400.f));
	}
	EXPECT_TRUE(UBehaviorFlyingWander::FindWanderLocation(World, From, From, 250.f, 1000.f, 100.f).Equals(From)) << "boxed in";
}

// The wander flies to its point, rests there and picks the next one 3 s after the last.
TEST_F(FEnemyFlyingTest, WanderingRestsAtItsPointUntilTheNextRetarget)
{
	UBehaviorFlyingWander* Wander = MakeBehaviour<UBehaviorFlyingWander>();
	Wander->BehaviorSettings.bUseEnemyAnchor = false;
	Wander->BehaviorSettings.AnchorDistanceXY = 400.f;
	Wander->EnterRunning();
	Wander->Update(FlyingFrame);
	const FVector Point = Wander->GetWanderTarget();
	EXPECT_FALSE(Wander->IsTargetReached());
	EXPECT_EQ(Flying->GetCurrentRequest(), EFlyingMovementRequest::MoveTowardsLocation);
	EXPECT_TRUE(Flying->RequestedDestination.Equals(Point, 0.01f));
	Step();
	Enemy->SetActorLocation(Point);
	Wander->Update(1.f);
	EXPECT_TRUE(Wander->IsTargetReached());
	EXPECT_EQ(Flying->GetCurrentRequest(), EFlyingMovementRequest::None) << "resting";
	Wander->Update(1.f);
	EXPECT_TRUE(Wander->GetWanderTarget().Equals(Point));
	Wander->Update(1.f);
	EXPECT_FALSE(Wander->GetWanderTarget().Equals(Point)) << "3 s after the first point";
	Wander->ExitRunning();
}
