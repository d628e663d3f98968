#include "AimAssistTestFixture.h"

#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/FocusAimTweakables.h"

using namespace FocusAimTweakables;

namespace
{
	// Records the focus-aim changes it hears.
	class FFocusAimTest : public FAimAssistTest
	{
	protected:
		virtual void SetUp() override
		{
			FAimAssistTest::SetUp();
			Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
			FocusAim = NewObject<UFocusAimComponent>(Character);
			FocusAim->RegisterComponent();
			Character->FocusAimComponent = FocusAim;
			Step();
		}

		// How far Location lies from the line of the view.
		float DistanceOffView(const FVector& Location) const
		{
			FVector ViewLocation;
			FRotator ViewRotation;
			Character->GetCameraTransform(ViewLocation, ViewRotation);
			return FVector::Dist(Location, FMath::ClosestPointOnInfiniteLine(ViewLocation, ViewLocation + ViewRotation.Vector(), Location));
		}

		// The target's capsule as the snap shrinks it: a quarter of its inner edge margin.
		static float SnapRadius(const UAimAssistTargetComponent& Target) { return (1.f - MagnetismMarginHorizontal.Get()) * Target.EdgeMarginInWorldInner; }

		// Frames until the running snap ends; -1 when it outlasts Limit frames.
		int32 FramesUntilTheSnapEnds(int32 Limit = 60)
		{
			for (int32 Frames = 1; Frames <= Limit; ++Frames)
			{
				Step();
				if (FocusAim->GetMagnetismTimeLeft() <= 0.f)
				{
					return Frames;
				}
			}
			return -1;
		}

		void StartFocusAim()
		{
			FocusAim->RequestFocusAimOverride(true);
			Step();
		}

		void StopFocusAim()
		{
			FocusAim->RequestFocusAimOverride(false);
			Step();
		}

		UFocusAimComponent* FocusAim = nullptr;
	};
}

// A target under the crosshair as focus aim starts is snapped to at once: the snap runs at least
// its shortest time, ends once on target, and never outlasts its longest.
TEST_F(FFocusAimTest, ASnapOntoATargetUnderTheCrosshairEndsOnTargetWithinItsTimes)
{
	UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 60.f, 200.f));
	Step(2);
	ASSERT_EQ(AimAssist()->GetAimAssistTargetComponent(), Target);
	const float Before = DistanceOffView(Target->GetComponentLocation());
	ASSERT_GT(Before, SnapRadius(*Target) + 10.f);
	StartFocusAim();
	EXPECT_TRUE(FocusAim->IsFocusAiming());
	EXPECT_FLOAT_EQ(FocusAim->GetMagnetismTimeLeft(), MagnetismLerpDurationMax.Get());
	const int32 Frames = FramesUntilTheSnapEnds() + 1;
	const float Elapsed = Frames * DeltaSeconds;
	EXPECT_GE(Elapsed, MagnetismLerpDurationMin.Get());
	EXPECT_LE(Elapsed, MagnetismLerpDurationMax.Get() + DeltaSeconds);
	// On the edge of the shrunken capsule, within the 0.2 degrees that count as arrived.
	EXPECT_NEAR(DistanceOffView(Target->GetComponentLocation()), SnapRadius(*Target), 8.f) << "from " << Before;
}

// Forgiveness: a target that turns up within 0.2 s of the start (real time) is still snapped to,
// one that turns up later is not.
TEST_F(FFocusAimTest, ATargetAppearingShortlyAfterTheStartIsSnappedToALateOneIsNot)
{
	struct FCase
	{
		float Delay;
		bool bSnaps;
	};
	const FCase Cases[] = {{0.1f, true}, {0.25f, false}};
	for (const FCase& Case : Cases)
	{
		StartFocusAim();
		Step(FMath::RoundToInt(Case.Delay / DeltaSeconds) - 1);
		UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 60.f, 200.f));
		bool bSnapped = false;
		for (int32 Frames = 0; Frames < 4; ++Frames)
		{
			Step();
			bSnapped |= FocusAim->GetMagnetismTimeLeft() > 0.f;
		}
		EXPECT_EQ(bSnapped, Case.bSnaps) << Case.Delay;
		StopFocusAim();
		RemoveTarget(Target);
		Step(2);
	}
}

// Look input past 0.15 on an axis ends a running snap at once.
TEST_F(FFocusAimTest, LookInputEndsARunningSnap)
{
	AddTarget(FVector(1000.f, 60.f, 200.f));
	Step(2);
	StartFocusAim();
	ASSERT_GT(FocusAim->GetMagnetismTimeLeft(), 0.f);
	Host->RotationInput.Yaw = 0.16f;
	Step();
	EXPECT_FLOAT_EQ(FocusAim->GetMagnetismTimeLeft(), 0.f);
}

// The same target is not snapped to again within 1.5 s while it stays the assist's target; once
// it has left the crosshair, the next focus aim snaps again.
TEST_F(FFocusAimTest, TheSameTargetWaitsForTheReactivationDelayUnlessItLeftTheCrosshair)
{
	UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 60.f, 200.f));
	Step(2);
	StartFocusAim();
	ASSERT_GT(FramesUntilTheSnapEnds(), 0);
	StopFocusAim();
	StartFocusAim();
	EXPECT_FLOAT_EQ(FocusAim->GetMagnetismTimeLeft(), 0.f) << "within the delay on the same target";
	StopFocusAim();

	// Away from the target, then back onto it.
	Host->SetControlRotation(FRotator(0.f, 90.f, 0.f));
	Step(3);
	ASSERT_NE(AimAssist()->GetAimAssistTargetComponent(), Target);
	Host->SetControlRotation(FRotator::ZeroRotator);
	Step(3);
	ASSERT_EQ(AimAssist()->GetAimAssistTargetComponent(), Target);
	StartFocusAim();
	EXPECT_GT(FocusAim->GetMagnetismTimeLeft(), 0.f);
}

// A target that asks for it is snapped to its origin, not to the nearest point of its capsule.
TEST_F(FFocusAimTest, ATargetForcingItsOriginIsSnappedToItsOrigin)
{
	UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 60.f, 200.f));
	Target->bForceFocusAimTargetingHere = true;
	Step(2);
	StartFocusAim();
	FramesUntilTheSnapEnds();
	EXPECT_LT(DistanceOffView(Target->GetComponentLocation()), 8.f);
}

TEST_F(FFocusAimTest, FocusAimNeedsItsAllowanceAndASuperWeaponForcesIt)
{
	EXPECT_TRUE(FocusAim->IsFocusAimAllowed());
	EXPECT_FALSE(FocusAim->IsFocusAiming());
	{
		TScopedTweakable<bool> Off(Active, false);
		EXPECT_FALSE(FocusAim->IsFocusAimAllowed());
	}
	Character->CollectWeaponClass(APlayerTestSuperGun::StaticClass(), true);
	Step();
	ASSERT_NE(Character->CurrentSuperWeapon, nullptr);
	EXPECT_TRUE(FocusAim->IsFocusAiming());
	TScopedTweakable<bool> NotForced(ForceWithSuperweapons, false);
	EXPECT_FALSE(FocusAim->IsFocusAiming());
}
