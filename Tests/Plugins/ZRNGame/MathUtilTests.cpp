// The in-house maths helpers the enemies' view geometry is built on.
#include "MathUtil.h"

#include <gtest/gtest.h>

TEST(MathUtilTest, ClockwiseAngleIsSignedSeenFromAboveAndIgnoresHeight)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector A;
		FVector B;
		float Radians;
	};
	const FCase Cases[] = {
		{TEXT("same direction"), FVector(1.f, 0.f, 0.f), FVector(2.f, 0.f, 0.f), 0.f},
		{TEXT("+X to +Y is clockwise from above"), FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), HALF_PI},
		{TEXT("+X to -Y"), FVector(1.f, 0.f, 0.f), FVector(0.f, -1.f, 0.f), -HALF_PI},
		{TEXT("opposite"), FVector(1.f, 0.f, 0.f), FVector(-1.f, 0.f, 0.f), PI},
		{TEXT("height ignored"), FVector(1.f, 0.f, 5.f), FVector(0.f, 1.f, -5.f), HALF_PI},
		{TEXT("a zero vector"), FVector::ZeroVector, FVector(0.f, 1.f, 0.f), 0.f},
		{TEXT("straight up"), FVector(1.f, 0.f, 0.f), FVector(0.f, 0.f, 1.f), 0.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(UMathUtil::ClockwiseVectorAngleRads(Case.A, Case.B), Case.Radians, 1e-5f) << Case.Name;
	}
}

TEST(MathUtilTest, UnitOrZeroKeepsUnitVectorsAndZeroesTinyOnes)
{
	const FVector Unit = FVector(0.f, 0.f, 1.f);
	EXPECT_EQ(UMathUtil::UnitOrZero(Unit), Unit);
	EXPECT_TRUE(UMathUtil::UnitOrZero(FVector(3.f, 4.f, 0.f)).Equals(FVector(0.6f, 0.8f, 0.f), 1e-6f));
	EXPECT_EQ(UMathUtil::UnitOrZero(FVector(1e-5f, 0.f, 0.f)), FVector::ZeroVector) << "squared length below 1e-8";
	EXPECT_EQ(UMathUtil::UnitOrZero(FVector::ZeroVector), FVector::ZeroVector);
}

TEST(MathUtilEase, EachCurveRunsFromZeroToOneAndHoldsItsInput)
{
	struct FCase
	{
		EMathEaseFunction Function;
		float Alpha;
		float Expected;
	};
	const FCase Cases[] = {
		{EMathEaseFunction::Linear, 0.25f, 0.25f},
		{EMathEaseFunction::EaseIn, 0.5f, 0.25f},
		{EMathEaseFunction::EaseOut, 0.5f, 0.75f},
		{EMathEaseFunction::EaseInOut, 0.25f, 0.125f},
		{EMathEaseFunction::EaseInOut, 0.5f, 0.5f},
		{EMathEaseFunction::EaseInOut, 0.75f, 0.875f},
		{EMathEaseFunction::EaseIn, 2.f, 1.f},
		{EMathEaseFunction::EaseOut, -1.f, 0.f},
		{EMathEaseFunction::Linear, NAN, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(UMathUtil::Ease(Case.Function, Case.Alpha), Case.Expected) << static_cast<int>(Case.Function) << " at " << Case.Alpha;
	}
}
