#include "AimAssistTestFixture.h"

#include "Game/Aiming/AimAssistTweakables.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"

using namespace AimAssistTweakables;

namespace
{
	// The host's assist working on one target straight ahead, chosen synchronously.
	class FAimAssistApplicationTest : public FAimAssistTest
	{
	protected:
		virtual void SetUp() override
		{
			FAimAssistTest::SetUp();
			Target = AddTarget<ULockOnTargetComponent>(FVector(1000.f, 0.f, 200.f));
			Data->MagnetismStrengthIdle = 1.f;
			Choose();
		}

		void Choose()
		{
			TScopedTweakable<bool> Sync(AsyncLosCheck, false);
			Update();
		}

		// Moves the target by Step, updates the choice and applies the assist for one frame.
		FRotator FrameWithTargetMoving(const FVector& Step)
		{
			Target->GetOwner()->AddActorWorldOffset(Step);
			Choose();
			return AimAssist()->ApplyAimAssist(DeltaSeconds, Character);
		}

		ULockOnTargetComponent* Target = nullptr;
	};
}

// Magnetism follows the target's motion but never turns against the stick on an axis the
// player is turning; an axis without input is free.
TEST_F(FAimAssistApplicationTest, MagnetismIsDroppedOnAnAxisTurnedTheOtherWay)
{
	TScopedTweakable<float> Affection(OverridesMagnetismAffection, 1.f);
	// The first frame of a new target has no velocity of its own to estimate.
	EXPECT_EQ(AimAssist()->ApplyAimAssist(DeltaSeconds, Character), FRotator::ZeroRotator);
	struct FCase
	{
		const char* Name;
		FVector2D Look;
		bool bYaw;
		bool bPitch;
	};
	const FCase Cases[] = {
		{"turning right while it moves left and up", FVector2D(1.f, 0.f), false, true},
		{"turning left with it", FVector2D(-1.f, 0.f), true, true},
		{"no stick input at all", FVector2D::ZeroVector, true, true},
		{"looking down while it rises", FVector2D(0.f, -1.f), true, false},
	};
	for (const FCase& Case : Cases)
	{
		Character->AimInputRotation = Case.Look;
		const FRotator Turn = FrameWithTargetMoving(FVector(0.f, -3.f, 2.f));
		EXPECT_EQ(Turn.Yaw < -1e-4f, Case.bYaw) << Case.Name << " yaw " << Turn.Yaw << " pitch " << Turn.Pitch << " affection " << AimAssist()->GetCurrentMagnetismAffection() << " strength " << AimAssist()->GetCurrentMagnetismStrength();
		EXPECT_EQ(Turn.Pitch > 1e-4f, Case.bPitch) << Case.Name << " pitch " << Turn.Pitch;
		EXPECT_EQ(Turn.Yaw == 0.f, !Case.bYaw) << Case.Name;
	}
}

// However strong, one frame's turn is at most 45 degrees a second.
TEST_F(FAimAssistApplicationTest, TheTurnIsClampedToTheLargestRate)
{
	TScopedTweakable<float> Affection(OverridesMagnetismAffection, 1.f);
	Target->AimAssistMagnetismMultiplier = 3.f;
	AimAssist()->ApplyAimAssist(DeltaSeconds, Character);
	const FRotator Turn = FrameWithTargetMoving(FVector(0.f, 60.f, 0.f));
	EXPECT_NEAR(Turn.Yaw, 45.f * DeltaSeconds, 1e-3f);
	EXPECT_EQ(AimAssist()->ApplyAimAssist(0.f, Character), FRotator::ZeroRotator) << "no time, no turn";
}

// Locked on, magnetism falls to the idle strength (0 by default): no turn at all.
TEST_F(FAimAssistApplicationTest, LockedOnTheIdleStrengthLeavesNoMagnetism)
{
	TScopedTweakable<float> Affection(OverridesMagnetismAffection, 1.f);
	Data->MagnetismStrengthIdle = 0.f;
	Character->LockOnComponent->ChangeLockOnTo(Target, false);
	Character->AimInputRotation = FVector2D(-1.f, 0.f);
	AimAssist()->ApplyAimAssist(DeltaSeconds, Character);
	EXPECT_EQ(FrameWithTargetMoving(FVector(0.f, -3.f, 0.f)), FRotator::ZeroRotator);
	EXPECT_EQ(AimAssist()->GetCurrentMagnetismStrength(), 0.f);
	Character->LockOnComponent->EndLockOn();
}

// Without look input and with the player standing, a target moving past gets no affection.
TEST_F(FAimAssistApplicationTest, ATargetMovingPastAStandingPlayerFadesMagnetismOut)
{
	Character->AimInputRotation = FVector2D(-1.f, 0.f);
	AimAssist()->ApplyAimAssist(DeltaSeconds, Character);
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		FrameWithTargetMoving(FVector(0.f, -5.f, 0.f));
	}
	const float Turning = AimAssist()->GetCurrentMagnetismAffection();
	EXPECT_GT(Turning, 0.5f);
	Character->AimInputRotation = FVector2D::ZeroVector;
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		FrameWithTargetMoving(FVector(0.f, -5.f, 0.f));
	}
	EXPECT_LT(AimAssist()->GetCurrentMagnetismAffection(), 0.01f);
}

// Friction slows the look input: at full centring it settles at 0.75, so a quarter passes; at
// friction 1 nothing passes, without a target everything does.
TEST_F(FAimAssistApplicationTest, FrictionScalesTheControllersLookInput)
{
	Data->bFrictionEnabled = true;
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		AimAssist()->ApplyAimAssist(DeltaSeconds, Character);
	}
	EXPECT_NEAR(AimAssist()->GetCurrentAimSpeedMultiplier(), 0.25f, 1e-3f);
	struct FCase
	{
		const char* Name;
		float Friction;
		float Passed;
	};
	const FCase Cases[] = {{"friction 1 cancels", 1.f, 0.f}, {"friction 0 passes", 0.f, 1.f}};
	for (const FCase& Case : Cases)
	{
		TScopedTweakable<float> Override(OverridesFriction, Case.Friction);
		for (int32 Frame = 0; Frame < 300; ++Frame)
		{
			AimAssist()->ApplyAimAssist(DeltaSeconds, Character);
		}
		Host->RotationInput = FRotator::ZeroRotator;
		Host->AddYawInput(1.f);
		Host->AddPitchInput(1.f);
		EXPECT_NEAR(Host->RotationInput.Yaw, Case.Passed * Host->InputYawScale, 1e-3f) << Case.Name;
		EXPECT_NEAR(Host->RotationInput.Pitch, Case.Passed * Host->InputPitchScale, 1e-3f) << Case.Name;
	}
	Host->RotationInput = FRotator::ZeroRotator;
}

// Auto-hit bends a shot passing outside the target's 80-unit capsule onto it, when that takes
// no more than 15 degrees; a shot already inside, or too far off, is left alone.
TEST_F(FAimAssistApplicationTest, AutoHitBendsOnlyShotsThatMissByLessThanTheLargestCorrection)
{
	struct FCase
	{
		const char* Name;
		float Yaw;
		bool bBent;
		FVector Location;
	};
	const FCase Cases[] = {
		{"2 degrees off: already inside the capsule", 2.f, false, FVector::ZeroVector},
		{"19 degrees off: a 14.6 degree correction", 19.f, true, FVector(973.95f, 75.64f, 200.f)},
		{"21 degrees off: a 16.6 degree correction", 21.f, false, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		FRotator Rotation(1.f, 2.f, 3.f);
		FVector Location(4.f, 5.f, 6.f);
		const bool bBent = AimAssist()->GetAutoHitData(FVector(0.f, 0.f, 200.f), FRotator(0.f, Case.Yaw, 0.f), Character, Rotation, Location);
		EXPECT_EQ(bBent, Case.bBent) << Case.Name;
		if (Case.Yaw < 5.f)
		{
			EXPECT_EQ(Location, FVector(4.f, 5.f, 6.f)) << Case.Name << ": outputs untouched";
			continue;
		}
		EXPECT_TRUE(Location.Equals(Case.Location, 0.05f)) << Case.Name << " " << TCHAR_TO_UTF8(*Location.ToString());
		EXPECT_EQ(Rotation.IsZero(), !Case.bBent) << Case.Name;
	}
}
