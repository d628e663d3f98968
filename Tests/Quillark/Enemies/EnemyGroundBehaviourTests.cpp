// The ground behaviours that pick where an enemy goes: keeping its distance and circling, walking
// to a query's result, following its target, wandering and strafing; on a 4,000-unit floor with its
// navigation mesh (the floor's edge is a ledge), one host player and a test enemy.
#include "EnemyPathFollowingTestTypes.h"
#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Engine/BlockingVolume.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/Behaviors/BehaviorFollowPlayer.h"
#include "Game/Enemies/Behaviors/BehaviorInactiveHide.h"
#include "Game/Enemies/Behaviors/BehaviorKeepDistanceFromPlayer.h"
#include "Game/Enemies/Behaviors/BehaviorMoveToQueryResult.h"
#include "Game/Enemies/Behaviors/BehaviorStrafeToTarget.h"
#include "Game/Enemies/Behaviors/BehaviorWander.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/Behaviors/StandardEnemyMovementBehaviour.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"

#include <gtest/gtest.h>

namespace
{
constexpr float GroundFrame = 1.f / 60.f;

class FEnemyGroundTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		// The floor spans -2000..2000 on both axes, its top at z 0.
		World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
		World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(21.f, 21.f, 5.f)));
		UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
		Player = PlaceHost(FVector(-1000.f, 0.f, 100.f));
		Enemy = SpawnEnemy(FVector(1000.f, 1000.f, 0.f), [](AEnemyTestEnemy* New) { New->AIControllerClass = AEnemyTestLocomotionController::StaticClass(); });
		StandZ = Enemy->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
		Enemy->SetActorLocation(FVector(1000.f, 1000.f, StandZ));
		Controller = Enemy->GetEnemyController();
		ASSERT_NE(Controller, nullptr);
		// The segments are walked by the standard walk, on the movement's own speed.
		Cast<AEnemyTestLocomotionController>(Controller)->Standard->bUsingRootMotion = false;
		Controller->GetEnemyRotationComponent()->SetRotationSpeed(3600.f);
	}

	template <typename T>
	T* MakeBehaviour()
	{
		return NewBehaviour<T>(Controller, Enemy);
	}

	UEnvQuery* QueryOf(const TArray<FVector>& Points) { return UEnemyTestPointGenerator::MakeQuery(World, Points); }

	APlayerCharacter* Player = nullptr;
	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyControllerBase* Controller = nullptr;
	float StandZ = 0.f;
};
}

// Inside the band only the circling moves the enemy, at StrafeSpeed x h; out of it the radial move
// joins by the strafing priority; in front of the player and inside the band it stands ready.
TEST_F(FEnemyGroundTest, KeepingDistanceCirclesInsideTheBandAndClosesInFromOutside)
{
	AActor* Post = World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FVector(0.f, 1000.f, StandZ)));
	ForceTarget(*Controller, Post);
	UBehaviorKeepDistanceFromPlayer* Keep = MakeBehaviour<UBehaviorKeepDistanceFromPlayer>();
	FBehaviorKeepDistanceFromPlayerSettings& S = Keep->BehaviorSettings;
	S.MinPreferredDistance = 600.f;
	S.MaxPreferredDistance = 1200.f;
	S.MovementSpeed = 300.f;
	S.StrafeSpeed = 200.f;
	// Fast enough that one update reaches the wanted velocity.
	S.Acceleration = 1e6f;
	S.TargetDotToPlayerFront = 2.f;
	struct FCase
	{
		const TCHAR* Name;
		float X;
		float Priority;
		float FrontDot;
		FVector Velocity;
		EEnemyWolfpackState State;
	};
	// The target stands at (0, 1000); D points from the enemy to it, the circling is D x Up.
	const FCase Cases[] = {
		{TEXT("inside the band: circling only"), 1000.f, 0.f, 2.f, FVector(0.f, 200.f, 0.f), EEnemyWolfpackState::Circling},
		{TEXT("far out, priority 0: the radial move at full speed, no circling"), 1800.f, 0.f, 2.f, FVector(-300.f, 0.f, 0.f), EEnemyWolfpackState::Circling},
		{TEXT("far out, priority 1: the circling wins"), 1800.f, 1.f, 2.f, FVector(0.f, 200.f, 0.f), EEnemyWolfpackState::Circling},
		{TEXT("too close, priority 0: backs away at full speed, circling faded out"), 300.f, 0.f, 2.f, FVector(300.f, 0.f, 0.f), EEnemyWolfpackState::Circling},
		{TEXT("in front and inside the band: ready"), 1000.f, 0.f, -2.f, FVector::ZeroVector, EEnemyWolfpackState::ReadyToAttack},
	};
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorLocation(FVector(Case.X, 1000.f, StandZ));
		Enemy->GetCharacterMovement()->Velocity = FVector::ZeroVector;
		S.MinStrafingPriority = S.MaxStrafingPriority = Case.Priority;
		S.TargetDotToPlayerFront = Case.FrontDot;
		Keep->Enter();
		ASSERT_FLOAT_EQ(Keep->GetStrafingPriority(), Case.Priority) << Case.Name;
		Keep->Update(GroundFrame);
		const FVector Velocity = Enemy->GetCharacterMovement()->Velocity;
		EXPECT_TRUE(FVector(Velocity.X, Velocity.Y, 0.f).Equals(Case.Velocity, 0.5f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Velocity.ToString());
		EXPECT_EQ(Enemy->GetWolfpackState(), Case.State) << Case.Name;
	}
}

// A query result within 100 units is reached already: done at once, nothing walked; one farther
// away is walked to, and the behaviour finishes on arrival.
TEST_F(FEnemyGroundTest, MovingToAQueryResultWalksThereOrFinishesAtOnceWhenClose)
{
	UBehaviorMoveToQueryResult* Move = MakeBehaviour<UBehaviorMoveToQueryResult>();
	Move->BehaviorSettings.MovementSpeed = 600.f;
	Move->BehaviorSettings.EnvQuery = QueryOf({Enemy->GetActorLocation() + FVector(60.f, 0.f, 0.f)});
	ASSERT_TRUE(Move->IsRunnableMaster());
	// A query asked in a frame is answered in the next one.
	Move->EnterRunning();
	Step(2);
	EXPECT_EQ(Move->GetMoveState(), EMoveToQueryState::Done);
	EXPECT_FALSE(Move->IsRunnableMaster()) << "done: the controller stops it";
	EXPECT_EQ(Controller->GetEnemyPathFollowingComponent()->GetStatus(), EPathFollowingStatus::Idle);
	Move->ExitRunning();
	EXPECT_EQ(Move->GetMoveState(), EMoveToQueryState::Idle);

	const FVector Far(1000.f, -500.f, StandZ);
	Move->BehaviorSettings.EnvQuery = QueryOf({Far});
	Move->EnterRunning();
	Step(2);
	EXPECT_EQ(Move->GetMoveState(), EMoveToQueryState::Moving);
	for (int32 Frame = 0; Frame < 600 && Move->GetBehaviorRunState() != EBehaviorRunState::Finished; ++Frame)
	{
		Step();
		Move->Update(GroundFrame);
	}
	EXPECT_EQ(Move->GetBehaviorRunState(), EBehaviorRunState::Finished);
	EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Far), 100.f);

	// A query that finds nothing finishes the behaviour.
	Move->ExitRunning();
	Move->BehaviorSettings.EnvQuery = QueryOf({});
	Move->EnterRunning();
	Step(2);
	EXPECT_EQ(Move->GetBehaviorRunState(), EBehaviorRunState::Finished);
	Move->ExitRunning();
}

// While the target keeps running off, the engine's goal tracking follows it and no second move is
// asked for; once it settles near the last goal, the next re-path asks again.
TEST_F(FEnemyGroundTest, FollowingAsksForNoSecondMoveWhileTheGoalKeepsMoving)
{
	ForceTarget(*Controller, Player);
	UBehaviorFollowPlayer* Follow = MakeBehaviour<UBehaviorFollowPlayer>();
	Follow->BehaviorSettings.FollowingSpeed = 200.f;
	Follow->BehaviorSettings.FollowingAcceleration = 1000.f;
	UPathFollowingComponent* PathFollowing = Controller->GetEnemyPathFollowingComponent();
	Follow->Update(GroundFrame);
	ASSERT_TRUE(Follow->IsMoveIssued());
	const FAIRequestID First = PathFollowing->GetCurrentRequestId();
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		// 16 units a frame: always farther than 15.8 from the last goal.
		Player->SetActorLocation(Player->GetActorLocation() + FVector(0.f, 16.f, 0.f));
		Step();
		Follow->Update(GroundFrame);
	}
	EXPECT_EQ(PathFollowing->GetCurrentRequestId(), First) << "a second move while the goal ran";
	// The target stops; the last goal was set at the first move, far behind: it has not settled
	// there, so the follow keeps the move it has.
	Step(60);
	Follow->Update(GroundFrame);
	EXPECT_EQ(PathFollowing->GetCurrentRequestId(), First);
	EXPECT_FLOAT_EQ(Enemy->GetCharacterMovement()->MaxWalkSpeed, 200.f);
	Follow->Exit();
	EXPECT_FALSE(Follow->IsMoveIssued());
	Follow->Update(GroundFrame);
	EXPECT_NE(PathFollowing->GetCurrentRequestId(), First) << "after exit the next update moves again";
}

// The ground walk of a wander candidate returns the point one step behind the farthest it reached.
TEST_F(FEnemyGroundTest, AWanderWalkReturnsThePointOneStepBehindTheFarthestReached)
{
	UBehaviorWander* Wander = MakeBehaviour<UBehaviorWander>();
	// A wall across the way at x 1000 (its face at x 950).
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(1000.f, -1000.f, 100.f), FVector(0.5f, 2.f, 1.f)));
	struct FCase
	{
		const TCHAR* Name;
		FVector Near;
		FVector Far;
		FVector Expected;
	};
	const FCase Cases[] = {
		{TEXT("shorter than 200: one step, the near point"), FVector(0.f, 500.f, 0.f), FVector(150.f, 500.f, 0.f), FVector(0.f, 500.f, 0.f)},
		{TEXT("a whole walk: the ground point of the last step but one"), FVector(0.f, 500.f, 0.f), FVector(500.f, 500.f, 0.f), FVector(400.f, 500.f, 0.f)},
		{TEXT("over the ledge: the lifted point two steps back"), FVector(1500.f, 500.f, 0.f), FVector(2500.f, 500.f, 0.f), FVector(1900.f, 500.f, 50.f)},
		{TEXT("into a wall: the lifted point two steps back"), FVector(500.f, -1000.f, 0.f), FVector(1500.f, -1000.f, 0.f), FVector(800.f, -1000.f, 50.f)},
	};
	for (const FCase& Case : Cases)
	{
		const FVector Point = Wander->GetReachablePointAt(Case.Near, Case.Far, 50.f, PI / 4.f);
		EXPECT_TRUE(Point.Equals(Case.Expected, 1.f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Point.ToString());
	}

	// With the band one distance wide every direction walks a single step: its near point.
	const FVector Origin(0.f, 500.f, 0.f);
	const FVector Point = Wander->GetReachablePoint(Origin, 150.f, 150.f, 50.f, PI / 4.f, 1000.f);
	EXPECT_NEAR(FVector::Dist(Point, Origin), 150.f, 1e-2f);
}

// The strafe point lies on the circle through the enemy round its target: the preferred arc first,
// then the range's arcs from its start; with four or five points only the preferred one.
TEST_F(FEnemyGroundTest, TheStrafeTestsThePreferredArcThenTheRangeAndNeverAStepOfZeroByZero)
{
	ForceTarget(*Controller, Player);
	UBehaviorStrafeToTarget* Strafe = MakeBehaviour<UBehaviorStrafeToTarget>();
	const FVector TargetAt(-1000.f, 0.f, 100.f);
	Player->SetActorLocation(TargetAt);
	Enemy->SetActorLocation(FVector(0.f, 0.f, 100.f));
	// Clear lines: the preferred arc of 800 on the radius-1000 circle.
	// (The lines start inside the target's and the enemy's own bodies, which do not hide the point.)
	ASSERT_TRUE(Strafe->ChooseTarget());
	EXPECT_NEAR(FVector::Dist2D(Strafe->GetStrafeTarget(), TargetAt), 1000.f, 1e-1f);
	EXPECT_NEAR(FMath::Abs(FMath::RadiansToDegrees(FMath::Atan2(Strafe->GetStrafeTarget().Y, Strafe->GetStrafeTarget().X + 1000.f))), FMath::RadiansToDegrees(0.8f), 1e-2f);
	EXPECT_FLOAT_EQ(Strafe->GetStrafeTarget().Z, 100.f) << "at the enemy's height";

	// Below the floor the enemy sees no candidate: each arc tried is left stored, the last one.
	Enemy->SetActorLocation(FVector(0.f, 0.f, -500.f));
	struct FCase
	{
		int32 NumPoints;
		float LastArc;
	};
	const FCase Cases[] = {{12, 1200.f}, {8, 1200.f}, {5, 0.f}, {4, 0.f}, {3, 0.f}};
	for (const FCase& Case : Cases)
	{
		Strafe->Settings.NumPointsToTest = Case.NumPoints;
		Strafe->Settings.PreferredStrafeDistance = 100.f;
		const FVector Before = Strafe->GetStrafeTarget();
		EXPECT_FALSE(Strafe->ChooseTarget()) << Case.NumPoints;
		const FVector Stored = Strafe->GetStrafeTarget();
		EXPECT_FALSE(Stored.ContainsNaN()) << Case.NumPoints;
		if (Case.LastArc > 0.f)
		{
			const float Angle = FMath::Abs(FMath::Atan2(Stored.Y, Stored.X + 1000.f));
			EXPECT_NEAR(Angle * 1000.f, Case.LastArc, 1.f) << Case.NumPoints;
		}
		else
		{
			EXPECT_EQ(Stored, Before) << Case.NumPoints << ": only the preferred arc, which is kept only when seen";
		}
	}

	// Straight above its target the enemy has no circle to strafe on.
	Enemy->SetActorLocation(TargetAt + FVector(0.f, 0.f, 500.f));
	EXPECT_FALSE(Strafe->ChooseTarget());
}

// A walking enemy steered to a point (as a strafe steers it, asking each frame until it is within
// 75 units) keeps to the floor: a point past the floor's edge, as one seen through a gap in a
// room's wall may be, stops it short of the edge instead of walking it off into the fall; a point
// on the floor, or on a floor that goes on past the edge, it reaches.
TEST_F(FEnemyGroundTest, AWalkingEnemySteeredTowardsAPointStaysOnTheFloor)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Point;
		bool bFloorBeyondTheEdge;
		bool bReaches;
	};
	const FCase Cases[] = {
		{TEXT("past the floor's edge"), FVector(2300.f, 1000.f, 0.f), false, false},
		{TEXT("on the floor"), FVector(1300.f, 1000.f, 0.f), false, true},
		{TEXT("past the edge, on a floor that goes on there"), FVector(2300.f, 1000.f, 0.f), true, true},
	};
	UCorvainFlyingMovementComponent* Steer = Enemy->GetFlyingMovementComponent();
	ASSERT_NE(Steer, nullptr);
	Enemy->bAutoManageNavMovementMode = false;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// As thin as a room's floor, its top level with the other's.
		AActor* Beyond = Case.bFloorBeyondTheEdge ? SpawnWall(FVector(2500.f, 1000.f, -10.f), FVector(500.f, 500.f, 10.f)) : nullptr;
		Enemy->SetActorLocation(FVector(1700.f, 1000.f, StandZ));
		Steer->SetMovementMode(MOVE_Walking);
		Steer->Velocity = FVector::ZeroVector;
		const FVector Point(Case.Point.X, Case.Point.Y, StandZ);
		float LowestZ = StandZ;
		for (int32 Frame = 0; Frame < 240; ++Frame)
		{
			if (FVector::Dist2D(Enemy->GetActorLocation(), Point) >= 75.f)
			{
				Steer->RequestMoveTowardsLocation(Point, true);
			}
			Step();
			LowestZ = FMath::Min(LowestZ, Enemy->GetActorLocation().Z);
		}
		EXPECT_TRUE(Steer->IsMovingOnGround());
		EXPECT_GT(LowestZ, StandZ - 5.f) << "it fell";
		if (Case.bReaches)
		{
			EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Point), 80.f);
		}
		else
		{
			EXPECT_LT(Enemy->GetActorLocation().X, 2000.f) << "its centre is past the edge";
			EXPECT_GT(Enemy->GetActorLocation().X, 2000.f - 3.f * Enemy->GetCapsuleComponent()->GetScaledCapsuleRadius()) << "it stopped well short";
		}
		if (Beyond != nullptr)
		{
			Beyond->Destroy();
		}
	}
}

// Hiding makes the inactive enemy invulnerable, unlockable and (when asked) invisible, and ends by
// itself once the enemy is no longer inactive unless told to stay.
TEST_F(FEnemyGroundTest, HidingLastsWhileTheEnemyIsInactiveAndUndoesItselfOnExit)
{
	UBehaviorInactiveHide* Hide = MakeBehaviour<UBehaviorInactiveHide>();
	Hide->BehaviorSettings.bIsInvisibleDuringHiding = true;
	UEnemyAggressionComponent* Aggression = Controller->GetEnemyAggressionComponent();
	Aggression->SetAggressionState(EAggressionState::EAS_Inactive, true);
	Hide->EnterRunning();
	EXPECT_TRUE(Enemy->GetHealthComponent()->bGodMode);
	EXPECT_FALSE(Enemy->GetLockOnTargetComponent()->IsLockOnAllowed());
	EXPECT_FALSE(Enemy->GetMesh()->IsVisible());
	Hide->Update(GroundFrame);
	EXPECT_EQ(Hide->GetBehaviorRunState(), EBehaviorRunState::Normal);

	Aggression->SetAggressionState(EAggressionState::EAS_Alert, true);
	Hide->BehaviorSettings.bAutoExitIfNotHiding = false;
	Hide->Update(GroundFrame);
	EXPECT_EQ(Hide->GetBehaviorRunState(), EBehaviorRunState::Normal) << "told to stay";
	Hide->BehaviorSettings.bAutoExitIfNotHiding = true;
	Hide->Update(GroundFrame);
	EXPECT_EQ(Hide->GetBehaviorRunState(), EBehaviorRunState::Finished);
	Hide->ExitRunning();
	EXPECT_FALSE(Enemy->GetHealthComponent()->bGodMode);
	EXPECT_TRUE(Enemy->GetLockOnTargetComponent()->IsLockOnAllowed());
	EXPECT_TRUE(Enemy->GetMesh()->IsVisible());
}
