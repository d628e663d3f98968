// The flying movement: requests turned into per-axis velocity, timed overrides, the height band,
// tilt, the synced values a client takes and the flight-path probe.
#include "EnemyTestTypes.h"
#include "EnemyWorldTest.h"

#include "Engine/BlockingVolume.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
constexpr float FlyFrame = 1.f / 60.f;

class FFlyingMovementTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Enemy = SpawnEnemy(FVector(0.f, 0.f, 1000.f));
		ASSERT_NE(Enemy, nullptr);
		Flying = Enemy->GetFlyingMovementComponent();
		ASSERT_NE(Flying, nullptr);
		Flying->SetMovementMode(MOVE_Flying);
		// Nothing above or below: the band spans the trace's reach.
		Tick();
	}

	void Tick(float DeltaTime = FlyFrame) { Flying->TickComponent(DeltaTime, LEVELTICK_All, nullptr); }
	FVector WantedVelocity() const { return Enemy->GetLocomotionData().TargetLocomotionInfo.Velocity; }

	AEnemyTestEnemy* Enemy = nullptr;
	UCorvainFlyingMovementComponent* Flying = nullptr;
};
}

TEST_F(FFlyingMovementTest, ADirectionBecomesATargetVelocityThatKeepsItsSlopeWithinEachAxissLimit)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Dir;
		float MaxSpeedZ;
		FVector Expected;
	};
	const FCase Cases[] = {
		{TEXT("straight up"), FVector(0.f, 0.f, 1.f), 800.f, FVector(0.f, 0.f, 800.f)},
		{TEXT("45 degrees up along X"), FVector(1.f, 0.f, 1.f), 800.f, FVector(800.f, 0.f, 800.f)},
		{TEXT("45 degrees up, vertical limit 400"), FVector(1.f, 0.f, 1.f), 400.f, FVector(400.f, 0.f, 400.f)},
		{TEXT("level, split over X and Y"), FVector(3.f, -4.f, 0.f), 800.f, FVector(480.f, -640.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		Flying->SetMovementParameterValue(EFlyingMovementParameter::MaxSpeedZ, Case.MaxSpeedZ);
		Flying->RequestMoveWithTargetVelocityDir(Case.Dir, true);
		Tick();
		EXPECT_TRUE(WantedVelocity().Equals(Case.Expected, 0.01f)) << Case.Name << " " << *WantedVelocity().ToString();
		// The request lasts one frame.
		EXPECT_EQ(Flying->GetCurrentRequest(), EFlyingMovementRequest::None) << Case.Name;
	}
}

TEST_F(FFlyingMovementTest, ForcedRequestsSetTheVelocityAndNeverOvershootTheirPoint)
{
	Flying->RequestForceVelocity(FVector(10.f, 20.f, 30.f));
	Tick();
	EXPECT_TRUE(WantedVelocity().Equals(FVector(10.f, 20.f, 30.f), 1e-3f));

	// 5 units away at up to 1000 units a second: 5 units in this frame, no more (the engine's
	// flying friction takes a little off).
	const FVector Target = Enemy->GetActorLocation() + FVector(5.f, 0.f, 0.f);
	Flying->RequestForceSpeedTowardsLocation(1000.f, Target);
	Tick();
	EXPECT_LE(Enemy->GetActorLocation().X, Target.X + 1e-3f);
	EXPECT_GT(Enemy->GetActorLocation().X, Target.X - 0.5f);
}

TEST_F(FFlyingMovementTest, OverridesRunOutInRealTimeAndScalingRebasesTheEffectiveValue)
{
	Flying->OverrideMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, 400.f, 2.f);
	EXPECT_EQ(Flying->GetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY), 400.f);
	EXPECT_EQ(Flying->GetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, true), 800.f);
	// A slow-down does not lengthen it.
	Enemy->GetSlowdownComponent()->AddSlowdown(0.5f, 10.f);
	Enemy->GetSlowdownComponent()->TickComponent(FlyFrame, LEVELTICK_All, nullptr);
	for (int32 Frame = 0; Frame < 119; ++Frame)
	{
		Tick();
	}
	EXPECT_EQ(Flying->GetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY), 400.f);
	Tick();
	Tick();
	EXPECT_EQ(Flying->GetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY), 800.f);

	Flying->OverrideMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, 400.f, 2.f);
	Flying->ScaleAllMovementParameterValues(0.5f);
	EXPECT_EQ(Flying->GetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, true), 200.f);
	EXPECT_EQ(Flying->GetMovementParameterValue(EFlyingMovementParameter::AccelerationZ, true), 400.f);
	// Out of range: ignored, and read as 0.
	Flying->SetMovementParameterValue(EFlyingMovementParameter::MaxValue, 5.f);
	EXPECT_EQ(Flying->GetMovementParameterValue(EFlyingMovementParameter::MaxValue), 0.f);
}

TEST_F(FFlyingMovementTest, ABandThinnerThan100IsWidenedAndTheEnemyHeadsForItsMiddle)
{
	struct FCase
	{
		const TCHAR* Name;
		float Z;
		bool bAtHeight;
	};
	// Ground 0 and ceiling 460 leave 200..260, 60 tall: widened to 180..280.
	const FCase Cases[] = {
		{TEXT("inside the widened band"), 275.f, true},
		{TEXT("above it"), 285.f, false},
		{TEXT("below it"), 175.f, false},
		{TEXT("at its bottom"), 180.f, true},
	};
	Flying->HeightSensingTimer = 100.f;
	Flying->GroundHeight = 0.f;
	Flying->CeilingHeight = 460.f;
	for (const FCase& Case : Cases)
	{
		Enemy->SetActorLocation(FVector(0.f, 0.f, Case.Z));
		EXPECT_EQ(Flying->IsAtDesiredHeight(), Case.bAtHeight) << Case.Name;
	}
	// With no request, the enemy below the band climbs towards its middle.
	Enemy->SetActorLocation(FVector(0.f, 0.f, 100.f));
	Tick();
	EXPECT_GT(WantedVelocity().Z, 0.f);
	EXPECT_GT(Flying->Velocity.Z, 0.f);
}

TEST_F(FFlyingMovementTest, TiltStaysFiniteWhateverTheLimits)
{
	FFlyingTiltSettings Tilt;
	Tilt.SpeedThreshold = 400.f;
	Tilt.AccelerationThreshold = 800.f;
	Tilt.RotationSpeedThreshold = 90.f;
	Flying->TiltSettings = Tilt;
	const auto ExpectFinite = [this](const TCHAR* Name)
	{
		float Forward = 0.f;
		float Side = 0.f;
		float Rot = 0.f;
		Flying->GetTiltValues(Forward, Side, Rot);
		EXPECT_TRUE(FMath::IsFinite(Forward) && FMath::IsFinite(Side) && FMath::IsFinite(Rot)) << Name;
		EXPECT_LE(FMath::Abs(Forward), 1.f) << Name;
	};
	Flying->RequestForceVelocity(FVector(200.f, 0.f, 0.f));
	Tick();
	Tick();
	float Forward = 0.f;
	float Side = 0.f;
	float Rot = 0.f;
	Flying->GetTiltValues(Forward, Side, Rot);
	// About 200 of the 400 that tilts fully (less the engine's flying friction).
	EXPECT_NEAR(Flying->TiltForwardRaw, 0.5f, 0.06f);
	// Every limit zeroed: the thresholds fall back to their base values.
	Flying->SetAllMovementParameterValues(0.f);
	Flying->RequestForceVelocity(FVector(200.f, 0.f, 0.f));
	Tick();
	ExpectFinite(TEXT("all limits 0"));
	EXPECT_NEAR(Flying->TiltForwardRaw, 0.5f, 0.06f);
}

TEST_F(FFlyingMovementTest, AClientKeepsItsSyncedValuesWhenTheHostSendsNonFiniteOnes)
{
	TArray<float> Old = Flying->SyncedMovementValues;
	ASSERT_EQ(Old.Num(), 8);
	Old[4] = 600.f;
	Flying->SyncedMovementValues = Old;
	Flying->SyncedMovementValues[4] = NAN;
	Flying->SyncedMovementValues[5] = 700.f;
	Flying->OnRep_SyncedMovementValues(Old);
	EXPECT_EQ(Flying->SyncedMovementValues[4], 600.f);
	EXPECT_EQ(Flying->SyncedMovementValues[5], 700.f);

	const FVector Before = Enemy->GetActorLocation();
	Flying->SyncedLocation = FVector(NAN, 0.f, 0.f);
	Flying->OnRep_SyncedLocation(FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Flying->SyncedLocation, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Enemy->GetActorLocation(), Before);
}

TEST_F(FFlyingMovementTest, TheFlightPathProbeFindsA45DegreeDetourRoundAWall)
{
	FVector Intermediate = FVector(-1.f);
	bool bFound = false;
	bool bNeedIntermediate = true;
	const FVector Target(1000.f, 0.f, 1000.f);
	Flying->GetFlightPathToLocation(Target, bFound, bNeedIntermediate, Intermediate, false, false);
	EXPECT_TRUE(bFound);
	EXPECT_FALSE(bNeedIntermediate);

	// A tall wall between, 400 wide: over and under are blocked, one side clears it.
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(500.f, 0.f, 1000.f), FVector(0.1f, 2.f, 10.f)));
	Flying->GetFlightPathToLocation(Target, bFound, bNeedIntermediate, Intermediate, false, false);
	EXPECT_TRUE(bFound);
	EXPECT_TRUE(bNeedIntermediate);
	EXPECT_NEAR(FMath::Abs(Intermediate.Y), 500.f, 1.f);
	EXPECT_NEAR(Intermediate.X, 500.f, 1.f);

	// Walled off on every side of the line: no path, and the point is left as it was.
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(500.f, 0.f, 1000.f), FVector(0.1f, 20.f, 20.f)));
	Intermediate = FVector(-1.f);
	Flying->GetFlightPathToLocation(Target, bFound, bNeedIntermediate, Intermediate, false, false);
	EXPECT_FALSE(bFound);
	EXPECT_EQ(Intermediate, FVector(-1.f));
}

TEST_F(FFlyingMovementTest, AFlyerAskedForNothingClimbsIntoItsBandAndStopsThere)
{
	// A floor at 0 and a ceiling at 1200 leave the band 200..1000.
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, 1210.f), FVector(20.f, 20.f, 0.1f)));
	// A player near by, so that the enemy's updates run.
	PlaceHost(FVector(-500.f, 0.f, 100.f));
	Enemy->SetActorLocation(FVector(0.f, 0.f, 150.f));
	Flying->HeightSensingTimer = 0.f;
	Step(600);
	// It heads for the band's middle only while outside it, then brakes inside.
	EXPECT_GT(Enemy->GetActorLocation().Z, 200.f);
	EXPECT_LT(Enemy->GetActorLocation().Z, 600.f);
	EXPECT_NEAR(Flying->Velocity.Size(), 0.f, 1.f);
	EXPECT_TRUE(Flying->IsAtDesiredHeight());
}

TEST_F(FFlyingMovementTest, AboveTheFocusBandAnEnemyKeepsItsOwnBandForItsReactionTimeThenHeadsForIt)
{
	// A floor at 0 and a ceiling at 5000 leave the band 200..4800; the player standing on the
	// floor puts the focus band about 100..900 above its root, so 2000 is inside the one and above
	// the other.
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(40.f, 40.f, 0.1f)));
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, 5010.f), FVector(40.f, 40.f, 0.1f)));
	APlayerCharacter* Player = PlaceHost(FVector(-500.f, 0.f, 100.f));
	struct FCase
	{
		float ReactionTime;
	};
	for (const FCase& Case : {FCase{0.f}, FCase{1.f}})
	{
		SCOPED_TRACE(Case.ReactionTime);
		Enemy->SetActorLocation(FVector(0.f, 0.f, 2000.f));
		Flying->Velocity = FVector::ZeroVector;
		Flying->TimeOutsideFocusHeightBand = 0.f;
		Flying->ReactionTime = Case.ReactionTime;
		Flying->HeightSensingTimer = 0.f;
		ForceTarget(*Enemy->GetEnemyController(), Player);
		// Until the enemy has its target and the focus, and the first frame outside is counted.
		int32 Frames = 0;
		while (Flying->TimeOutsideFocusHeightBand <= 0.f && Frames++ < 60)
		{
			Flying->FocusPlayer();
			Step();
		}
		ASSERT_GT(Flying->TimeOutsideFocusHeightBand, 0.f) << "the focus band was never found";
		// Inside its own band it holds its height while it has not reacted yet.
		while (Flying->TimeOutsideFocusHeightBand + FlyFrame < Case.ReactionTime)
		{
			EXPECT_NEAR(Flying->Velocity.Z, 0.f, 1e-3f) << Flying->TimeOutsideFocusHeightBand;
			Flying->FocusPlayer();
			Step();
		}
		for (int32 Frame = 0; Frame < 10; ++Frame)
		{
			Flying->FocusPlayer();
			Step();
		}
		EXPECT_LT(Flying->Velocity.Z, -1.f) << "it heads down for the focus band";
		EXPECT_LT(Enemy->GetActorLocation().Z, 2000.f);
	}
}

TEST_F(FFlyingMovementTest, TheStopStateFollowsTheBrakingOfAllThreeAxesOnlyAfterThreeFramesRunning)
{
	// A persistent move to a point up and ahead on all three axes: the enemy speeds up, then brakes
	// on every axis as it nears the point.
	const FVector Start = Enemy->GetActorLocation();
	const FVector Destination = Start + FVector(600.f, 300.f, 400.f);
	Flying->RequestPersistentMoveTowardsLocation(Destination, true);
	Tick();
	const FVector Target = WantedVelocity();
	ASSERT_TRUE(Target.X > 0.f && Target.Y > 0.f && Target.Z > 0.f) << *Target.ToString();
	bool bExpected = false;
	int32 Disagreeing = 0;
	int32 Changes = 0;
	for (int32 Frame = 0; Frame < 600; ++Frame)
	{
		const FVector Before = Flying->Velocity;
		Tick();
		const FVector After = Flying->Velocity;
		bool bBraking = true;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			bBraking &= FMath::Sign(After[Axis] - Before[Axis]) != FMath::Sign(Target[Axis]) && FMath::Abs(Before[Axis]) < FMath::Abs(Target[Axis]);
		}
		Disagreeing = bBraking == bExpected ? 0 : Disagreeing + 1;
		if (Disagreeing == 3)
		{
			bExpected = bBraking;
			Disagreeing = 0;
			++Changes;
		}
		ASSERT_EQ(Flying->IsStoppingAtTarget(), bExpected) << "frame " << Frame;
		// While it stops the animation is asked for no motion.
		EXPECT_EQ(WantedVelocity().IsZero(), bExpected) << "frame " << Frame;
	}
	EXPECT_GE(Changes, 1) << "it never braked on all three axes";
	EXPECT_TRUE(Enemy->GetActorLocation().Equals(Destination, 1.f)) << *Enemy->GetActorLocation().ToString();
}
