// The one-dimensional move step: acceleration, braking to rest at the target, the speed cap and
// settings that would otherwise divide by zero or never arrive.
#include "MathUtil.h"

#include <gtest/gtest.h>

namespace
{
// An Acceleration or Deceleration of 0 means no limit, so RunToRest skips the matching check for
// it.
struct FMoveCase
{
	const char* Name;
	float Acceleration;
	float Deceleration;
	float MaxSpeed;
	float Start;
	float StartVelocity;
	float Target;
};

// Steps until rest (or a frame limit); checks every step against the limits it was given.
void RunToRest(const FMoveCase& Case, float Dt)
{
	float Position = Case.Start;
	float Velocity = Case.StartVelocity;
	bool bOvershot = false;
	int32 Steps = 0;
	// Position and velocity must both match exactly, so passing through the target at speed does
	// not end the loop. A case that never settles runs into the frame limit and fails the checks
	// after it.
	for (; Steps < 2000 && !(Position == Case.Target && Velocity == 0.f); ++Steps)
	{
		float NewVelocity = 0.f;
		const float NewPosition = UMathUtil::EvaluateMovement1D(Case.Acceleration, Case.Deceleration, Case.MaxSpeed, Case.Target, Dt, Position, Velocity, NewVelocity);
		ASSERT_LE(FMath::Abs(NewVelocity), Case.MaxSpeed + 1e-3f) << Case.Name << " step " << Steps;
		// Magnitudes are compared, so this limit applies only to steps that gain speed; steps that
		// lose speed fall under the braking limit below.
		if (Case.Acceleration > 0.f && FMath::Abs(NewVelocity) > FMath::Abs(Velocity))
		{
			ASSERT_LE(FMath::Abs(NewVelocity) - FMath::Abs(Velocity), Case.Acceleration * Dt + 1e-3f) << Case.Name << " step " << Steps;
		}
		// The step that lands on the target is exempt, since it may drop whatever speed is left at
		// once.
		if (Case.Deceleration > 0.f && FMath::Abs(NewVelocity) < FMath::Abs(Velocity) && NewPosition != Case.Target)
		{
			ASSERT_LE(FMath::Abs(Velocity) - FMath::Abs(NewVelocity), Case.Deceleration * Dt + 1e-3f) << Case.Name << " step " << Steps;
		}
		// Negative only when the new position lies beyond the target as seen from the start: from
		// 0 towards 50, a position of 60 gives 50 * -10.
		bOvershot |= (Case.Target - Case.Start) * (Case.Target - NewPosition) < 0.f;
		Position = NewPosition;
		Velocity = NewVelocity;
	}
	EXPECT_EQ(Position, Case.Target) << Case.Name;
	EXPECT_EQ(Velocity, 0.f) << Case.Name;
	// A starting speed can make overshooting unavoidable. At 400 with brakes of 100 the stopping
	// distance is 400 * 400 / 200 = 800, far more than the 50 to the target.
	if (Case.StartVelocity == 0.f)
	{
		EXPECT_FALSE(bOvershot) << Case.Name << ": from rest the brakes stop it at the target";
	}
}
}

TEST(MathUtilMovementTest, AMoveAcceleratesWithinItsLimitsAndComesToRestAtTheTarget)
{
	const FMoveCase Cases[] = {
		{"turn 90 from rest", 720.f, 720.f, 270.f, 0.f, 0.f, 90.f},
		{"backwards", 360.f, 1440.f, 180.f, 350.f, 0.f, 10.f},
		{"too fast for the brakes: overshoots, then returns", 100.f, 100.f, 500.f, 0.f, 400.f, 50.f},
		{"moving away first", 500.f, 500.f, 300.f, 0.f, -200.f, 100.f},
		{"no acceleration limit", 0.f, 720.f, 270.f, 0.f, 0.f, 45.f},
		{"no limits at all", 0.f, 0.f, 270.f, 0.f, 0.f, 45.f},
	};
	// The first case peaks near 255, the square root of 720 * 90, and so brakes before reaching
	// its cap of 270. The second one does reach its cap of 180, after about 45 of its 340 units.
	for (const FMoveCase& Case : Cases)
	{
		RunToRest(Case, 1.f / 60.f);
	}
}

TEST(MathUtilMovementTest, NoSpeedOrNoTimeMovesNothing)
{
	// Starts at a value other than 0 so that the check after the first call proves the output was
	// written.
	float Velocity = 7.f;
	EXPECT_EQ(UMathUtil::EvaluateMovement1D(100.f, 100.f, 0.f, 50.f, 0.1f, 3.f, 7.f, Velocity), 3.f);
	EXPECT_EQ(Velocity, 0.f);
	EXPECT_EQ(UMathUtil::EvaluateMovement1D(100.f, 100.f, -5.f, 50.f, 0.1f, 3.f, 7.f, Velocity), 3.f);
	// With no time to move, the incoming velocity of 7 is handed back, whereas a speed cap of 0
	// gives a velocity of 0.
	EXPECT_EQ(UMathUtil::EvaluateMovement1D(100.f, 100.f, 90.f, 50.f, 0.f, 3.f, 7.f, Velocity), 3.f);
	EXPECT_EQ(Velocity, 7.f);
	EXPECT_EQ(UMathUtil::EvaluateMovement1D(100.f, 100.f, 90.f, 50.f, -1.f, 3.f, 7.f, Velocity), 3.f);
}

// The velocity-only step never carries a whole step past the target, however long the step; a
// speed away from the target is the plain step's.
TEST(MathUtilMovementTest, TheNoOvershootVelocityNeverPassesTheTargetInOneStep)
{
	struct FCase
	{
		const char* Name;
		float Target;
		float Dt;
		float Velocity;
	};
	const FCase Cases[] = {
		{"a long step near the target", 10.f, 1.f, 1000.f},
		{"a frame at full speed", 5.f, 1.f / 60.f, 1000.f},
		{"towards a target behind", -10.f, 1.f, -1000.f},
		{"at the target", 0.f, 0.5f, 300.f},
	};
	for (const FCase& Case : Cases)
	{
		// With both limits at 0 only the target can hold the speed down. A target 10 away and a
		// step of 1 s allow at most 10, not 1000; 5 away in 1/60 s allows 300.
		const float Velocity = UMathUtil::EvaluateMovement1D_NoOvershoot(0.f, 0.f, 1000.f, Case.Target, Case.Dt, 0.f, Case.Velocity);
		EXPECT_LE(FMath::Abs(Velocity * Case.Dt), FMath::Abs(Case.Target) + 1e-4f) << Case.Name;
		// The product is negative only if the velocity points away from the target. With the
		// target at 0 this proves nothing, and the check above requires a near-zero velocity
		// instead.
		EXPECT_GE(Velocity * Case.Target, 0.f) << Case.Name << ": never away";
	}
	float Plain = 0.f;
	// Moving at -200 with the target at +500, the step cannot overshoot, so both functions have to
	// agree.
	UMathUtil::EvaluateMovement1D(100.f, 100.f, 1000.f, 500.f, 0.1f, 0.f, -200.f, Plain);
	EXPECT_EQ(UMathUtil::EvaluateMovement1D_NoOvershoot(100.f, 100.f, 1000.f, 500.f, 0.1f, 0.f, -200.f), Plain) << "braking a move away";
	EXPECT_EQ(UMathUtil::EvaluateMovement1D_NoOvershoot(100.f, 100.f, 1000.f, 500.f, 0.f, 0.f, 70.f), 70.f) << "no time: the speed stays";
}
