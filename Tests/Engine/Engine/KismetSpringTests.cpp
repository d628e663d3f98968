#include "CoreMinimal.h"
#include "Kismet/KismetMathLibrary.h"

#include <gtest/gtest.h>

namespace
{
	// Runs the spring from Start towards a still Target for Seconds at 60 frames a second; the
	// furthest it went past the target along X, and where it ended.
	struct FSpringRun
	{
		float Overshoot = 0.f;
		FVector End = FVector::ZeroVector;
	};

	FSpringRun RunSpring(const FVector& Start, float Stiffness, float Damping, float Mass, float Seconds, float Delta = 1.f / 60.f)
	{
		FVectorSpringState State;
		FSpringRun Run;
		FVector Current = Start;
		for (float Time = 0.f; Time < Seconds; Time += Delta)
		{
			Current = UKismetMathLibrary::VectorSpringInterp(Current, FVector::ZeroVector, State, Stiffness, Damping, Delta, Mass);
			Run.Overshoot = FMath::Max(Run.Overshoot, Start.X < 0.f ? Current.X : -Current.X);
		}
		Run.End = Current;
		return Run;
	}
}

// Damped at or above critical, the spring closes on its target without passing it; below, it
// swings past; any frame time stays stable.
TEST(KismetSpringTests, TheSpringSettlesOnItsTargetAndOvershootsOnlyBelowCriticalDamping)
{
	const struct
	{
		float Damping;
		float Delta;
		bool bOvershoots;
	} Cases[] = {{2.f, 1.f / 60.f, false}, {1.f, 1.f / 60.f, false}, {0.2f, 1.f / 60.f, true}, {2.f, 0.5f, false}};
	for (const auto& Case : Cases)
	{
		const FSpringRun Run = RunSpring(FVector(-40.f, 0.f, 0.f), 10.f, Case.Damping, 3.f, 30.f, Case.Delta);
		EXPECT_NEAR(Run.End.X, 0.f, 0.05f) << Case.Damping << " at " << Case.Delta;
		EXPECT_EQ(Run.Overshoot > 0.01f, Case.bOvershoots) << Case.Damping << " at " << Case.Delta << ": " << Run.Overshoot;
	}
	// A stiffer or lighter spring is quicker.
	EXPECT_LT(FMath::Abs(RunSpring(FVector(-40.f, 0.f, 0.f), 20.f, 1.f, 3.f, 1.f).End.X), FMath::Abs(RunSpring(FVector(-40.f, 0.f, 0.f), 10.f, 1.f, 3.f, 1.f).End.X));
}

TEST(KismetSpringTests, NoTimeOrNoMassMovesNothingAndAClampStopsTheSpringAtItsBounds)
{
	FVectorSpringState State;
	const FVector Start(5.f, -5.f, 0.f);
	EXPECT_EQ(UKismetMathLibrary::VectorSpringInterp(Start, FVector::ZeroVector, State, 10.f, 1.f, 0.f), Start);
	EXPECT_EQ(UKismetMathLibrary::VectorSpringInterp(Start, FVector::ZeroVector, State, 10.f, 1.f, 0.1f, 0.f), Start);
	EXPECT_EQ(UKismetMathLibrary::VectorSpringInterp(Start, FVector::ZeroVector, State, 0.f, 1.f, 0.1f), Start);

	State.Reset();
	FVector Current(0.f, 0.f, 0.f);
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Current = UKismetMathLibrary::VectorSpringInterp(Current, FVector(10.f, 0.f, 0.f), State, 10.f, 0.1f, 1.f / 60.f, 1.f, 1.f, true, FVector(-1.f), FVector(2.f));
		ASSERT_LE(Current.X, 2.f);
	}
	EXPECT_FLOAT_EQ(Current.X, 2.f);
	EXPECT_FLOAT_EQ(State.Velocity.X, 0.f) << "stopped at the bound";
}
