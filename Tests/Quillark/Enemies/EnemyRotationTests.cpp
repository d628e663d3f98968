// The rotation arbiter: priorities, root speed and thresholds, request ageing, the slow-down
// freeze, control-flag locks, acceleration and pivoting on a planted leg.
#include "EnemyWorldTest.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/CorvainCharacterAnimEffectTracker.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <gtest/gtest.h>

namespace
{
// The tests call UpdateRotation themselves with a chosen delta, so each expected yaw is simply
// speed times time. They use either the controller's own component or one from MakeRotation, and
// both turn the same enemy.
class FEnemyRotationTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->AIControllerClass = AEnemyTestController::StaticClass(); });
		Controller = Enemy->GetEnemyController();
		// A fatal failure in SetUp keeps the test body from running, so the tests can use
		// Controller and Rotation without a null check of their own.
		ASSERT_NE(Controller, nullptr);
		Rotation = Controller->GetEnemyRotationComponent();
		ASSERT_EQ(Rotation->GetOwningEnemy(), Enemy);
	}

	// A component of the test's own settings, begun as the controller's is.
	UEnemyRotationComponent* MakeRotation(TFunction<void(UEnemyRotationComponent*)> Configure)
	{
		UEnemyRotationComponent* Made = NewObject<UEnemyRotationComponent>(Controller);
		// The settings go in before the component gets its owner and is registered, so it never
		// starts up with the defaults the test wants changed.
		Configure(Made);
		Made->RegisterOwner(Controller);
		Made->RegisterComponent();
		return Made;
	}

	// A negative Duration lasts until replaced, 0 serves a single update, and a positive one is in
	// seconds.
	void Request(UEnemyRotationComponent* Component, EEnemyRotationSource Source, float Yaw, float Duration = -1.f)
	{
		Component->AddRotationRequest(FEnemyRotationRequest(Source, FRotator(0.f, Yaw, 0.f), Duration), true);
	}

	float Yaw() const { return Enemy->GetActorRotation().Yaw; }

	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyControllerBase* Controller = nullptr;
	UEnemyRotationComponent* Rotation = nullptr;
};
}

TEST_F(FEnemyRotationTest, RootLookAtBeatsMovementAndTheRootTurnsAt270WhileTheErrorExceedsOneDegree)
{
	Rotation->UpdateRotation(0.1f);
	EXPECT_EQ(Yaw(), 0.f) << "no request ever: only mirrored";
	// Movement and root look-at pull in opposite directions, so the sign of the resulting yaw
	// alone tells which of them won.
	Request(Rotation, EEnemyRotationSource::ERS_Movement, 90.f);
	Request(Rotation, EEnemyRotationSource::ERS_RootLookAt, -90.f);
	Request(Rotation, EEnemyRotationSource::ERS_Aiming, 45.f);
	EXPECT_FALSE(Rotation->CanApplyRotationForSource(EEnemyRotationSource::ERS_Movement));
	EXPECT_TRUE(Rotation->CanApplyRotationForSource(EEnemyRotationSource::ERS_RootLookAt));
	EXPECT_FALSE(Rotation->CanApplyRotationForSource(EEnemyRotationSource::ERS_Aiming)) << "never turns the root";

	Rotation->UpdateRotation(0.1f);
	// 270 degrees a second for 0.1 s is 27 degrees, negative because the look-at wants -90.
	EXPECT_NEAR(Yaw(), -27.f, 1e-3f);
	EXPECT_NEAR(Rotation->GetTargetRootRotation(false).Yaw, -90.f, 1e-3f) << "source rotations jump at 900000 degrees a second";
	// 63 degrees are left and a frame turns 4.5, so about 14 frames suffice. The other frames show
	// that the root neither overshoots nor swings back.
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Rotation->UpdateRotation(1.f / 60.f);
	}
	EXPECT_NEAR(Yaw(), -90.f, 1.f);
	const float Settled = Yaw();
	Rotation->UpdateRotation(1.f / 60.f);
	EXPECT_EQ(Yaw(), Settled) << "within one degree the root stays";

	bool bValid = false;
	FVector Aim;
	Rotation->GetCurrentAimRotationTarget(bValid, Aim);
	EXPECT_FALSE(bValid) << "an aiming request without a target vector";
	// Source rotations have fixed places: index 1 is the root look-at and index 3 is aiming. The
	// next check guards that order.
	const FSourceRotationPair& AimPair = Rotation->GetSourceRotations()[3];
	EXPECT_EQ(AimPair.Source, EEnemyRotationSource::ERS_Aiming);
	// A request that carries only a rotation still gets a location, 10000 units from the enemy
	// along the requested yaw. The half unit of tolerance covers float rounding at that length.
	EXPECT_NEAR((AimPair.TargetLocation - (Enemy->GetActorLocation() + 10000.f * FRotator(0.f, 45.f, 0.f).Vector())).Size(), 0.f, 0.5f);
}

TEST_F(FEnemyRotationTest, EqualPrioritiesGoToTheFirstListedAndDurationsAge)
{
	UEnemyRotationComponent* Equal = MakeRotation([](UEnemyRotationComponent* Made) {
		// Entry 0 belongs to movement and entry 1 to root look-at; priority 0 here makes the two
		// tie.
		Made->RotationSettings[1].Priority = 0;
		// Fast enough to reach any target in one update (100000 degrees in 0.1 s), so the yaw
		// afterwards is exactly the winner's.
		Made->CharacterRootRotationSpeed = 1e6f;
	});
	// Root look-at is requested first on purpose: movement's win must then come from the order of
	// the settings, not from the order of the requests.
	Request(Equal, EEnemyRotationSource::ERS_RootLookAt, -60.f);
	Request(Equal, EEnemyRotationSource::ERS_Movement, 60.f, 0.f);
	Equal->UpdateRotation(0.1f);
	EXPECT_NEAR(Yaw(), 60.f, 1e-3f) << "movement is listed first";
	EXPECT_EQ(Equal->FindRequest(EEnemyRotationSource::ERS_Movement), nullptr) << "a request of duration 0 serves one update";
	// Movement's request is used up, so the lasting look-at now wins and turns the root the whole
	// 120 degrees from 60 to -60.
	Equal->UpdateRotation(0.1f);
	EXPECT_NEAR(Yaw(), -60.f, 1e-3f);
	EXPECT_NE(Equal->FindRequest(EEnemyRotationSource::ERS_RootLookAt), nullptr) << "a negative duration lasts";
}

TEST_F(FEnemyRotationTest, ASlowDownBelowOnePercentFreezesTheWholeUpdate)
{
	Enemy->GetSlowdownComponent()->AddSlowdown(0.005f, 10.f);
	Step();
	// The freeze applies below 0.01, so the factor of 0.005 must have taken effect before the rest
	// of the test means anything.
	ASSERT_LT(Enemy->GetSlowdownComponent()->GetSlowdownFactor(), 0.01f);
	Rotation->OverrideRotationSpeed(90.f, 1.f);
	// Duration 0 would be gone after one ordinary update, so finding the request afterwards proves
	// that ageing was skipped as well as turning.
	Request(Rotation, EEnemyRotationSource::ERS_RootLookAt, 90.f, 0.f);
	Rotation->UpdateRotation(0.5f);
	EXPECT_EQ(Yaw(), 0.f);
	EXPECT_NE(Rotation->FindRequest(EEnemyRotationSource::ERS_RootLookAt), nullptr) << "no ageing";
	EXPECT_EQ(Rotation->GetRotationSpeed(), 90.f) << "the override's timer did not run";
}

TEST_F(FEnemyRotationTest, ADisabledRotationFlagHoldsTheRootButNotTheSources)
{
	Controller->SetControlFlags(static_cast<uint8>(ECharacterControlFlags::DisableRotation));
	EXPECT_FALSE(Rotation->IsRotationAllowed());
	Request(Rotation, EEnemyRotationSource::ERS_RootLookAt, 90.f);
	Rotation->UpdateRotation(0.1f);
	EXPECT_EQ(Yaw(), 0.f);
	EXPECT_NEAR(Rotation->GetSourceRotations()[1].Rotation.Yaw, 90.f, 1e-3f);
	// While locked, the root's target follows the actor's yaw instead of the request, so no
	// pending turn builds up behind the lock.
	EXPECT_NEAR(Rotation->GetTargetRootRotation(false).Yaw, 0.f, 1e-3f) << "reset to the current rotation";
	Controller->SetControlFlags(0);
	EXPECT_TRUE(Rotation->IsRotationAllowed());
	// No new request is made: the lasting one survived the lock and now turns the root by 270 *
	// 0.1 = 27 degrees from 0.
	Rotation->UpdateRotation(0.1f);
	EXPECT_NEAR(Yaw(), 27.f, 1e-3f);
}

TEST_F(FEnemyRotationTest, AnIgnoreThresholdHoldsOnlyANewlyWinningSource)
{
	UEnemyRotationComponent* Gated = MakeRotation([](UEnemyRotationComponent* Made) {
		// Entry 0 is movement's. With the root at 60 degrees a second, each 0.1 s update turns at
		// most 6 degrees.
		Made->RotationSettings[0].IgnoreRequestsSmallerThan = 20.f;
		Made->CharacterRootRotationSpeed = 60.f;
	});
	Request(Gated, EEnemyRotationSource::ERS_Movement, 10.f);
	Gated->UpdateRotation(0.1f);
	EXPECT_EQ(Yaw(), 0.f) << "a 10 degree error does not start a new winner";
	Request(Gated, EEnemyRotationSource::ERS_Movement, 30.f);
	Gated->UpdateRotation(0.1f);
	EXPECT_NEAR(Yaw(), 6.f, 1e-3f);
	// The root stands at 6, so the error is again 10 degrees, as in the first request that was
	// ignored. It is followed this time because movement already drives the root.
	Request(Gated, EEnemyRotationSource::ERS_Movement, 16.f);
	Gated->UpdateRotation(0.1f);
	EXPECT_NEAR(Yaw(), 12.f, 1e-3f) << "the same error keeps the driving source turning";
}

TEST_F(FEnemyRotationTest, WithAccelerationTheRootSpeedsUpAndBrakesWithoutARequest)
{
	UEnemyRotationComponent* Accelerated = MakeRotation([](UEnemyRotationComponent* Made) {
		Made->bUseAcceleration = true;
		Made->RotationAcceleration = 600.f;
		Made->RotationDeceleration = 600.f;
	});
	// 0.2 s is about 12 of the 15 frames below, so the request runs out inside the loop and the
	// last frames already brake.
	Request(Accelerated, EEnemyRotationSource::ERS_RootLookAt, 120.f, 0.2f);
	float LastSpeed = 0.f;
	for (int32 Frame = 0; Frame < 15; ++Frame)
	{
		Accelerated->UpdateRotation(1.f / 60.f);
		// 600 degrees per second squared allows 10 more degrees a second per 60 Hz frame. Only the
		// rise is bounded, so braking frames, where the difference is negative, pass too.
		EXPECT_LE(Accelerated->GetCurrentRotationYawSpeed() - LastSpeed, 600.f / 60.f + 1e-2f);
		LastSpeed = Accelerated->GetCurrentRotationYawSpeed();
	}
	ASSERT_GT(LastSpeed, 0.f);
	ASSERT_EQ(Accelerated->FindRequest(EEnemyRotationSource::ERS_RootLookAt), nullptr);
	const float YawAtRelease = Yaw();
	Accelerated->UpdateRotation(1.f / 60.f);
	// One braking frame takes off 10 degrees a second, and the speed stops at zero rather than
	// turning negative.
	EXPECT_NEAR(Accelerated->GetCurrentRotationYawSpeed(), FMath::Max(LastSpeed - 10.f, 0.f), 1e-3f) << "braking without a winner";
	EXPECT_GT(Yaw(), YawAtRelease);
}

TEST_F(FEnemyRotationTest, PivotingNeedsExactlyOneGroundedLegWhenAsked)
{
	UCorvainCharacterAnimEffectTracker* Tracker = Enemy->GetAnimEffectTracker();
	ASSERT_NE(Tracker, nullptr);
	UEnemyRotationComponent* Pivoting = MakeRotation([](UEnemyRotationComponent* Made) { Made->PivotingSettings.bEnablePivoting = true; });
	FTrackedCharacterLimb Leg;
	Leg.bIsGrounded = true;
	Leg.WorldLocation = FVector(40.f, 30.f, 0.f);
	// Both legs stay flagged as grounded for the whole test. Only the count set below changes
	// between the two updates, and that count decides whether the body pivots.
	Tracker->TrackedLegs = {Leg, Leg};
	Tracker->NumGroundedLegs = 2;
	// In the air the shift is a plain sweep: no floor to walk along in this empty world, and the
	// host's character out of the way.
	Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	PlaceHost(FVector(5000.f, 5000.f, 0.f));
	const FVector Before = Enemy->GetActorLocation();
	Request(Pivoting, EEnemyRotationSource::ERS_RootLookAt, 45.f);
	Pivoting->UpdateRotation(0.1f);
	EXPECT_EQ(Enemy->GetActorLocation(), Before) << "two grounded legs: no pivot";
	Tracker->NumGroundedLegs = 1;
	// The first update turned 27 of the 45 degrees. A target of 90 leaves plenty to turn, so there
	// is a rotation for the body to shift with.
	Request(Pivoting, EEnemyRotationSource::ERS_RootLookAt, 90.f);
	Pivoting->UpdateRotation(0.1f);
	EXPECT_NE(Enemy->GetActorLocation(), Before) << "one grounded leg: the body shifts to keep it planted";
	// The body has moved so that the leg's socket lies over the tracked location (40, 30). Height
	// is not compared, since the pivot is checked only in the ground plane.
	const FVector Socket = Enemy->GetMesh()->GetSocketLocation(Leg.SocketName);
	EXPECT_NEAR(Socket.X, Leg.WorldLocation.X, 1e-3f);
	EXPECT_NEAR(Socket.Y, Leg.WorldLocation.Y, 1e-3f);
}
