// The ground movement behaviours that walk an enemy's path segments: the standard walk (turning,
// strafing, root-motion speed, ledge and navigation brakes), the glide, the root-motion move and
// the jump-climb, on a 4,000-unit floor with its navigation mesh whose edge is the ledge.
#include "EnemyPathFollowingTestTypes.h"
#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Engine/BlockingVolume.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/Behaviors/JumpClimbEnemyMovementBehaviour.h"
#include "Game/Enemies/Behaviors/LerpEnemyMovementBehaviour.h"
#include "Game/Enemies/Behaviors/StandardEnemyMovementBehaviour.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"

#include <gtest/gtest.h>

namespace
{
constexpr float LocomotionFrame = 1.f / 60.f;
const FRotator LocomotionSentinel(0.f, 123.f, 0.f);

FCorvainPathNode PathNodeAt(const FVector& Location)
{
	FCorvainPathNode Result;
	Result.bIsValid = true;
	Result.Location = Location;
	return Result;
}

class FEnemyLocomotionTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		// The floor spans -2000..2000 on both axes, its top at z 0; beyond it the ground falls away.
		World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
		World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(21.f, 21.f, 5.f)));
		UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
		Enemy = Cast<AEnemyTestWalkingEnemy>(SpawnEnemy(FVector(1000.f, 1000.f, 0.f),
			[](AEnemyTestEnemy* New) { New->AIControllerClass = AEnemyTestLocomotionController::StaticClass(); }, AEnemyTestWalkingEnemy::StaticClass()));
		ASSERT_NE(Enemy, nullptr);
		StandZ = Enemy->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
		Enemy->SetActorLocation(FVector(1000.f, 1000.f, StandZ));
		Controller = Cast<AEnemyTestLocomotionController>(Enemy->GetEnemyController());
		ASSERT_NE(Controller, nullptr);
		PathFollowing = Controller->GetEnemyPathFollowingComponent();
		Rotation = Controller->GetEnemyRotationComponent();
		Step(5);
	}

	// The behaviour walks from where the enemy stands to Target, with a marked movement request.
	void EnterFromHere(UBaseEnemyMovementBehaviour* Behaviour, const FVector& Target)
	{
		Behaviour->Exit();
		Behaviour->Enter(PathNodeAt(Enemy->GetNavAgentLocation()), PathNodeAt(Target));
		Rotation->AddRotationRequest(FEnemyRotationRequest(EEnemyRotationSource::ERS_Movement, LocomotionSentinel, -1.f), true);
		Enemy->Recorded()->Requests.Reset();
	}

	bool SentMovementRotation() const
	{
		const FEnemyRotationRequest* Request = Rotation->FindRequest(EEnemyRotationSource::ERS_Movement);
		return Request != nullptr && !Request->Rotation.Equals(LocomotionSentinel);
	}

	AEnemyTestWalkingEnemy* Enemy = nullptr;
	AEnemyTestLocomotionController* Controller = nullptr;
	UEnemyPathFollowingComponent* PathFollowing = nullptr;
	UEnemyRotationComponent* Rotation = nullptr;
	float StandZ = 0.f;
};
}

// Without root motion the walk goes forward only while facing the way, sideways only where it may
// strafe, and nowhere while it may not turn; tiny directions ask for no turn.
TEST_F(FEnemyLocomotionTest, TheStandardWalkMovesOnlyWhereItFacesOrMayStrafe)
{
	UStandardEnemyMovementBehaviour* Walk = Controller->Standard;
	Walk->bUsingRootMotion = false;
	struct FCase
	{
		const TCHAR* Name;
		float Yaw;
		FVector Direction;
		bool bAllowStrafing;
		bool bAlwaysPreferStrafing;
		bool bRotationBlocked;
		bool bMoveRequested;
		FVector Velocity;
		bool bRotationSent;
	};
	const FCase Cases[] = {
		{TEXT("facing the way"), 0.f, FVector(1.f, 0.f, 0.f), false, false, false, true, FVector(300.f, 0.f, 0.f), true},
		{TEXT("on the ground the height is dropped"), 0.f, FVector(0.6f, 0.f, 0.8f), false, false, false, true, FVector(180.f, 0.f, 0.f), true},
		{TEXT("more than 90 degrees away: turns on the spot"), 180.f, FVector(1.f, 0.f, 0.f), false, false, false, true, FVector::ZeroVector, true},
		{TEXT("half turned walks forward at the length's speed"), 60.f, FVector(1.f, 0.f, 0.f), false, false, false, true, FRotator(0.f, 60.f, 0.f).Vector() * 300.f, true},
		{TEXT("always strafing asks for no turn"), 90.f, FVector(0.f, 1.f, 0.f), true, true, false, true, FVector(0.f, 300.f, 0.f), false},
		{TEXT("a direction of 1e-4 or less asks for no turn"), 0.f, FVector(5e-5f, 0.f, 0.f), false, false, false, true, FVector(5e-5f * 300.f, 0.f, 0.f), false},
		{TEXT("a direction of 1e-8 or less is none"), 0.f, FVector(5e-9f, 0.f, 0.f), false, false, false, true, FVector::ZeroVector, false},
		// From here on a root look-at outranks the movement's turn.
		{TEXT("may not turn and may not strafe: no move"), 0.f, FVector(1.f, 0.f, 0.f), false, false, true, false, FVector::ZeroVector, true},
		{TEXT("may not turn but may strafe"), 90.f, FVector(1.f, 0.f, 0.f), true, false, true, true, FVector(300.f, 0.f, 0.f), true},
	};
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorRotation(FRotator(0.f, Case.Yaw, 0.f));
		Walk->bAllowStrafing = Case.bAllowStrafing;
		Walk->bAlwaysPreferStrafing = Case.bAlwaysPreferStrafing;
		if (Case.bRotationBlocked)
		{
			Rotation->AddRotationRequest(FEnemyRotationRequest(EEnemyRotationSource::ERS_RootLookAt, FRotator::ZeroRotator, -1.f), true);
		}
		ASSERT_EQ(Rotation->CanApplyRotationForSource(EEnemyRotationSource::ERS_Movement), !Case.bRotationBlocked) << Case.Name;
		EnterFromHere(Walk, Enemy->GetNavAgentLocation() + Case.Direction * 500.f);
		ASSERT_TRUE(Walk->IsRunning()) << Case.Name;
		Enemy->SetTargetLocomotionVelocity(FVector(1.f, 2.f, 3.f));
		Walk->ApplyVelocity(LocomotionFrame, Case.Direction, 300.f);
		const TArray<FVector>& Requests = Enemy->Recorded()->Requests;
		ASSERT_EQ(Requests.Num(), Case.bMoveRequested ? 1 : 0) << Case.Name;
		if (Case.bMoveRequested)
		{
			EXPECT_TRUE(Requests[0].Equals(Case.Velocity, 1e-3f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Requests[0].ToString());
		}
		else
		{
			EXPECT_EQ(Enemy->GetLocomotionData().TargetLocomotionInfo.Velocity, FVector::ZeroVector) << Case.Name;
		}
		EXPECT_EQ(SentMovementRotation(), Case.bRotationSent) << Case.Name;
	}
}

// With root motion the move's speed is the locomotion's suggestion times the slow-down; the
// path's speed and the turn brake only shape the animation's velocity.
TEST_F(FEnemyLocomotionTest, RootMotionWalksAtTheLocomotionSpeedAndTheBrakesShapeOnlyTheAnimation)
{
	UStandardEnemyMovementBehaviour* Walk = Controller->Standard;
	Walk->bUsingRootMotion = true;
	Walk->TurnBrakePercentage = 1.f;
	Walk->TurnBrakeScaling = 1.f;
	Enemy->GetRootMotionMovementComponent()->LocomotionSuggestedMovementSpeed = 250.f;
	USlowdownComponent* Slowdown = Enemy->GetSlowdownComponent();
	Slowdown->AddSlowdown(0.5f, 10.f);
	Slowdown->TickComponent(LocomotionFrame, LEVELTICK_All, nullptr);
	ASSERT_FLOAT_EQ(Slowdown->GetSlowdownFactor(), 0.5f);
	struct FCase
	{
		const TCHAR* Name;
		float Yaw;
		float Speed;
		float LocomotionX;
	};
	// Brake = t with t = (facing + 1) / 2 for percentage and scaling 1.
	const FCase Cases[] = {
		{TEXT("facing the way: no brake"), 0.f, 400.f, 400.f},
		{TEXT("side on: half"), 90.f, 400.f, 200.f},
		{TEXT("facing away: stopped"), 180.f, 100.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorRotation(FRotator(0.f, Case.Yaw, 0.f));
		EnterFromHere(Walk, Enemy->GetNavAgentLocation() + FVector(500.f, 0.f, 0.f));
		Walk->ApplyVelocity(LocomotionFrame, FVector(1.f, 0.f, 0.f), Case.Speed);
		ASSERT_EQ(Enemy->Recorded()->Requests.Num(), 1) << Case.Name;
		EXPECT_TRUE(Enemy->Recorded()->Requests[0].Equals(FVector(125.f, 0.f, 0.f), 1e-3f)) << Case.Name;
		EXPECT_NEAR(Enemy->GetLocomotionData().TargetLocomotionInfo.Velocity.X, Case.LocomotionX, 1e-2f) << Case.Name;
	}
}

// Turning towards the way near the floor's edge, the walk stops when there is no ground within the
// probe ahead; facing straight at its destination (dot 0.99 or more) it does not look.
TEST_F(FEnemyLocomotionTest, TheWalkBrakesToAStopBeforeALedgeItTurnsTowards)
{
	UStandardEnemyMovementBehaviour* Walk = Controller->Standard;
	Walk->bUsingRootMotion = false;
	Walk->bShouldCheckForGroundOnMovement = true;
	struct FCase
	{
		const TCHAR* Name;
		float X;
		float Yaw;
		bool bMoves;
	};
	const FCase Cases[] = {
		{TEXT("in the middle"), 1000.f, 45.f, true},
		{TEXT("at the edge, turning"), 1900.f, 45.f, false},
		{TEXT("at the edge, facing the destination: no probe"), 1900.f, 0.f, true},
		{TEXT("at the edge, facing back inside"), 1900.f, 135.f, true},
	};
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorLocation(FVector(Case.X, 0.f, StandZ));
		// The way leads along the edge; the enemy's own facing decides where the probe looks.
		const FVector Direction = FRotator(0.f, Case.Yaw == 135.f ? 90.f : 0.f, 0.f).Vector();
		Enemy->SetActorRotation(FRotator(0.f, Case.Yaw, 0.f));
		PathFollowing->CurrentDestination = Enemy->GetActorLocation() + Direction * 1000.f;
		EnterFromHere(Walk, Enemy->GetNavAgentLocation() + Direction * 1000.f);
		Walk->ApplyVelocity(LocomotionFrame, Direction, 300.f);
		ASSERT_EQ(Enemy->Recorded()->Requests.Num(), 1) << Case.Name;
		EXPECT_EQ(!Enemy->Recorded()->Requests[0].IsNearlyZero(), Case.bMoves) << Case.Name;
		// Stopped by the ledge the animation's speed is 0 as well.
		EXPECT_EQ(Enemy->GetLocomotionData().TargetLocomotionInfo.Velocity.X > 0.f, Case.bMoves) << Case.Name;
	}
}

// A three-segment path walked by the standard behaviour: the speed rises to the maximum times the
// modifier, the enemy reaches the goal, and the stop ends at exactly zero.
TEST_F(FEnemyLocomotionTest, AThreeSegmentPathIsWalkedAtTheModifiedTopSpeedToAStop)
{
	UStandardEnemyMovementBehaviour* Walk = Controller->Standard;
	Walk->bUsingRootMotion = false;
	Walk->bShouldCheckForGroundOnMovement = true;
	UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
	Movement->MaxWalkSpeed = 400.f;
	// Turning slower, it would circle a corner it walks forward around without reaching it.
	Rotation->SetRotationSpeed(3600.f);
	Enemy->SetActorLocation(FVector(-1000.f, -1000.f, StandZ));
	const TArray<FVector> Points{Enemy->GetNavAgentLocation(), FVector(500.f, -1000.f, 0.f), FVector(500.f, -500.f, 0.f), FVector(1500.f, -500.f, 0.f)};
	FNavPathSharedPtr Path = MakeShared<FNavigationPath, ESPMode::ThreadSafe>(Points);
	Path->MarkReady();
	PathFollowing->AddSpeedModifier({1.25f, 0.f, 100.f, 0.f});
	ASSERT_TRUE(PathFollowing->RequestMove(FAIMoveRequest(Points.Last()), Path).IsValid());
	float TopSpeed = 0.f;
	for (int32 Index = 0; Index < 900 && PathFollowing->GetStatus() != EPathFollowingStatus::Idle; ++Index)
	{
		Step();
		TopSpeed = FMath::Max(TopSpeed, PathFollowing->GetMovementSpeed());
	}
	ASSERT_EQ(PathFollowing->GetStatus(), EPathFollowingStatus::Idle) << "never got there";
	EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Points.Last()), 60.f);
	EXPECT_FLOAT_EQ(TopSpeed, 500.f) << "400 x 1.25";
	for (int32 Index = 0; Index < 120 && PathFollowing->GetMovementState() != EEnemyMovementState::Stopped; ++Index)
	{
		Step();
	}
	EXPECT_EQ(PathFollowing->GetMovementState(), EEnemyMovementState::Stopped);
	EXPECT_EQ(PathFollowing->GetMovementSpeed(), 0.f);

	// The floor of the modifiers wins over their ceiling.
	PathFollowing->MinMovementSpeedModifier = 2.5f;
	PathFollowing->MaxMovementSpeedModifier = 2.f;
	ASSERT_TRUE(Controller->MoveToLocation(FVector(-1500.f, 0.f, 0.f), 50.f, false) == EPathFollowingRequestResult::RequestSuccessful);
	Step(240);
	EXPECT_FLOAT_EQ(PathFollowing->GetMovementSpeed(), 400.f * 2.5f);
}

// The walk without the movement's updated component has no feet to walk from: no direction.
TEST_F(FEnemyLocomotionTest, AWalkWithoutFeetGivesNoDirectionNeverNaN)
{
	UStandardEnemyMovementBehaviour* Walk = Controller->Standard;
	EnterFromHere(Walk, FVector(1500.f, 1000.f, 0.f));
	FVector Direction;
	Walk->UpdateMovement(LocomotionFrame, Direction);
	EXPECT_TRUE(Direction.Equals(FVector(1.f, 0.f, 0.f), 1e-2f));
	USceneComponent* Updated = Enemy->GetCharacterMovement()->UpdatedComponent;
	Enemy->GetCharacterMovement()->UpdatedComponent = nullptr;
	Walk->UpdateMovement(LocomotionFrame, Direction);
	Enemy->GetCharacterMovement()->UpdatedComponent = Updated;
	EXPECT_EQ(Direction, FVector::ZeroVector);

	// A segment that starts on a navigation link is not this walk's: it ends and stops the move.
	Walk->Exit();
	FCorvainPathNode Link = PathNodeAt(Enemy->GetNavAgentLocation());
	Link.bIsNavLink = true;
	Walk->Enter(Link, PathNodeAt(FVector(1500.f, 1000.f, 0.f)));
	ASSERT_TRUE(Walk->IsRunning());
	Walk->UpdateMovement(LocomotionFrame, Direction);
	EXPECT_FALSE(Walk->IsRunning());
	// Entry needs both ends to be path points.
	Walk->Enter(FCorvainPathNode(), PathNodeAt(FVector(1500.f, 1000.f, 0.f)));
	EXPECT_FALSE(Walk->IsRunning());
}

// The glide places the enemy along the segment once it faces the way; one that takes no time (no
// length or no speed) ends at once instead of waiting for a heading it cannot have.
TEST_F(FEnemyLocomotionTest, TheGlideWaitsForTheHeadingAndOneWithoutDurationEndsAtOnce)
{
	ULerpEnemyMovementBehaviour* Glide = Controller->Lerp;
	UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
	const float Lift = StandZ + Enemy->BaseEyeHeight;
	const FVector Start(1000.f, 1000.f, 0.f);

	Enemy->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	Glide->Exit();
	Glide->Enter(PathNodeAt(Start), PathNodeAt(Start + FVector(500.f, 0.f, 100.f)));
	EXPECT_FLOAT_EQ(Glide->GetDuration(), FVector(500.f, 0.f, 100.f).Size() / 500.f);
	EXPECT_EQ(Movement->GravityScale, 0.f);
	EXPECT_FALSE(Enemy->GetActorEnableCollision());
	const FVector Before = Enemy->GetActorLocation();
	Glide->ApplyVelocity(LocomotionFrame, FVector::ZeroVector, 0.f);
	EXPECT_EQ(Enemy->GetActorLocation(), Before) << "not facing the way yet";
	EXPECT_EQ(Glide->GetElapsedTime(), 0.f);

	Enemy->SetActorRotation(FRotator::ZeroRotator);
	Glide->ApplyVelocity(0.25f, FVector::ZeroVector, 0.f);
	EXPECT_TRUE(Enemy->GetActorLocation().Equals(Start + FVector(0.f, 0.f, Lift), 1e-2f)) << "the first placement is the start";
	Glide->ApplyVelocity(0.25f, FVector::ZeroVector, 0.f);
	const float Alpha = 0.25f / Glide->GetDuration();
	EXPECT_TRUE(Enemy->GetActorLocation().Equals(Start + FVector(500.f * Alpha, 0.f, 100.f * FMath::Sqrt(Alpha) + Lift), 1e-2f));
	for (int32 Index = 0; Index < 10 && Glide->IsRunning(); ++Index)
	{
		Glide->ApplyVelocity(0.25f, FVector::ZeroVector, 0.f);
	}
	EXPECT_FALSE(Glide->IsRunning());
	EXPECT_EQ(Movement->GravityScale, 1.f);
	EXPECT_TRUE(Enemy->GetActorEnableCollision());

	struct FCase
	{
		const TCHAR* Name;
		FVector End;
		float TravelSpeed;
	};
	const FCase Cases[] = {
		{TEXT("a zero-length segment"), Start, 500.f},
		{TEXT("no travel speed"), Start + FVector(500.f, 0.f, 0.f), 0.f},
		{TEXT("a negative travel speed"), Start + FVector(500.f, 0.f, 0.f), -100.f},
	};
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorRotation(FRotator(0.f, 90.f, 0.f));
		Glide->TravelSpeed = Case.TravelSpeed;
		Glide->Enter(PathNodeAt(Start), PathNodeAt(Case.End));
		EXPECT_EQ(Glide->GetDuration(), 0.f) << Case.Name;
		Glide->ApplyVelocity(LocomotionFrame, FVector::ZeroVector, 0.f);
		EXPECT_FALSE(Glide->IsRunning()) << Case.Name;
		EXPECT_FALSE(Enemy->GetActorLocation().ContainsNaN()) << Case.Name;
		EXPECT_TRUE(Enemy->GetActorLocation().Equals(Start + FVector(0.f, 0.f, Lift), 1e-2f)) << Case.Name;
	}
	Glide->TravelSpeed = 500.f;
}

// The jump-climb looks for the wall below the ledge's edge; without navigation data, an edge or a
// wall it takes the fallback jump onto the segment's end and ends with that jump.
TEST_F(FEnemyLocomotionTest, TheJumpClimbFallsBackWithoutAWallPoint)
{
	UJumpClimbEnemyMovementBehaviour* Jump = Controller->JumpClimb;
	// A block with its top at z 200 whose face towards the enemy is at x 1300.
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(1500.f, 1000.f, 100.f), FVector(2.f, 2.f, 1.f)));
	const FVector Top(1400.f, 1000.f, 200.f);
	Jump->Enter(PathNodeAt(Enemy->GetNavAgentLocation()), PathNodeAt(Top));
	ASSERT_TRUE(Jump->IsRunning());
	EXPECT_EQ(Jump->GetState(), EJumpClimbMovementState::PreJump);
	// Our floor's navigation mesh does not reach the block's top: no edge is found from there.
	EXPECT_FALSE(Jump->WasLastLocationValid());
	EXPECT_EQ(&Jump->GetAnimationRequestDescriptor(), &Jump->FallbackJumpRequest);
	EXPECT_TRUE(Jump->GetTargetLocation().Equals(Top + FVector(0.f, 0.f, StandZ), 1e-3f));

	IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Jump, nullptr, EAnimationRequestEventType::RequestBegan);
	EXPECT_EQ(Jump->GetState(), EJumpClimbMovementState::Jumping);
	IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Jump, nullptr, EAnimationRequestEventType::RequestFulfilled);
	EXPECT_FALSE(Jump->IsRunning()) << "the fallback jump never climbs";
	EXPECT_EQ(Jump->GetState(), EJumpClimbMovementState::PreJump);

	// Without navigation data there is no edge to look from.
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	ANavigationData* NavData = Controller->GetRelevantNavigationData();
	ASSERT_NE(NavData, nullptr);
	NavSys->UnregisterNavData(NavData);
	Jump->Enter(PathNodeAt(Enemy->GetNavAgentLocation()), PathNodeAt(FVector(1000.f, 1000.f, 0.f) + FVector(200.f, 0.f, 0.f)));
	EXPECT_FALSE(Jump->WasLastLocationValid());
	Jump->Exit();
}
