#include "CoreMinimal.h"
#include "Math/InterpCurve.h"

#include <gtest/gtest.h>

TEST(InterpCurveTest, VectorKeysHoldInterpolateAndFollowTheirTangents)
{
	FInterpCurveVector Curve;
	// Added out of order: kept in input order.
	Curve.AddPoint(2.f, FVector(20.f, 0.f, 0.f));
	Curve.AddPoint(0.f, FVector(0.f, 0.f, 0.f));
	Curve.AddPoint(1.f, FVector(10.f, 0.f, 0.f));
	Curve.AddPoint(3.f, FVector(40.f, 0.f, 0.f));
	Curve.Points[1].InterpMode = CIM_Constant;
	// A curve key with flat tangents eases in and out: at the middle the Hermite gives the mean.
	Curve.Points[2].InterpMode = CIM_CurveUser;
	Curve.Points[3].ArriveTangent = FVector(60.f, 0.f, 0.f);

	struct FCase
	{
		float In;
		float ExpectedX;
	};
	const FCase Cases[] = {
		{-1.f, 0.f}, // before the first key: its value
		{0.5f, 5.f}, // linear
		{1.5f, 10.f}, // constant up to the next key
		{2.f, 20.f},
		// Hermite with leave tangent 0 and arrive tangent 60 per unit: 0.5*20 + 0.5*40 - 0.125*60
		{2.5f, 22.5f},
		{3.f, 40.f},
		{9.f, 40.f}, // after the last key: its value
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(Curve.Eval(Case.In).X, Case.ExpectedX, 1e-4f) << Case.In;
	}
	EXPECT_EQ(FInterpCurveVector().Eval(1.f, FVector(7.f, 7.f, 7.f)), FVector(7.f, 7.f, 7.f)) << "no keys: the default";
}

TEST(InterpCurveTest, ALoopedCurveRunsBackToItsFirstKey)
{
	FInterpCurveVector Curve;
	Curve.AddPoint(0.f, FVector(0.f, 0.f, 0.f));
	Curve.AddPoint(1.f, FVector(10.f, 0.f, 0.f));
	Curve.bIsLooped = true;
	Curve.LoopKeyOffset = 1.f;
	EXPECT_NEAR(Curve.Eval(1.5f).X, 5.f, 1e-4f) << "between the last key and the first again";
	EXPECT_NEAR(Curve.Eval(2.f).X, 0.f, 1e-4f) << "past the loop: the first key";
	EXPECT_NEAR(Curve.Eval(-1.f).X, 0.f, 1e-4f);
}

TEST(InterpCurveTest, RotationsSlerpAndSquadThroughTheirKeys)
{
	FInterpCurveQuat Curve;
	const FQuat Start = FQuat::Identity;
	const FQuat End(FVector(0.f, 0.f, 1.f), PI / 2.f);
	Curve.AddPoint(0.f, Start);
	Curve.AddPoint(1.f, End);
	const FQuat Half = Curve.Eval(0.5f);
	EXPECT_TRUE(Half.IsNormalized());
	EXPECT_TRUE(Half.Equals(FQuat(FVector(0.f, 0.f, 1.f), PI / 4.f), 1e-4f)) << "linear keys slerp";

	Curve.Points[0].InterpMode = CIM_CurveUser;
	Curve.Points[0].LeaveTangent = Start;
	Curve.Points[1].ArriveTangent = End;
	EXPECT_TRUE(Curve.Eval(0.f).Equals(Start, 1e-4f));
	EXPECT_TRUE(Curve.Eval(1.f).Equals(End, 1e-4f));
	const FQuat Squad = Curve.Eval(0.5f);
	EXPECT_TRUE(Squad.IsNormalized());
	// Tangents equal to the keys make the squad the slerp.
	EXPECT_TRUE(Squad.Equals(Half, 1e-3f));
}

// Auto keys take their neighbours' mean slope per unit of input; clamped ones go flat at a peak
// and ease off where a neighbour is close in value, so the curve never overshoots them. Linear
// keys point at the next key, constant ones are flat, and an auto key after a linear one carries
// its tangent on. A looped curve's first key looks back across the loop.
TEST(InterpCurveTest, AutoTangentsFollowTheKeysModes)
{
	FInterpCurveFloat Curve;
	for (const float Value : {0.f, 10.f, 10.5f, 0.f})
	{
		Curve.Points.Emplace((float)Curve.Points.Num(), Value, 0.f, 0.f, CIM_CurveAuto);
	}
	Curve.AutoSetTangents();
	const float Unclamped[] = {10.f, 5.25f, -5.f, -10.5f};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_NEAR(Curve.Points[Index].LeaveTangent, Unclamped[Index], 1e-4f) << Index;
		EXPECT_EQ(Curve.Points[Index].ArriveTangent, Curve.Points[Index].LeaveTangent) << Index;
	}
	auto HighestBetweenKeys = [&Curve]()
	{
		float Highest = -1.f;
		for (int32 Step = 0; Step <= 100; ++Step)
		{
			Highest = FMath::Max(Highest, Curve.Eval(1.f + Step * 0.01f));
		}
		return Highest;
	};
	EXPECT_GT(HighestBetweenKeys(), 10.6f) << "auto tangents overshoot a near-level neighbour";
	for (FInterpCurvePointFloat& Point : Curve.Points)
	{
		Point.InterpMode = CIM_CurveAutoClamped;
	}
	Curve.AutoSetTangents();
	EXPECT_EQ(Curve.Points[2].LeaveTangent, 0.f) << "a peak is flat";
	EXPECT_NEAR(Curve.Points[1].LeaveTangent, 1.17925f, 1e-4f) << "eased towards the slope to the near-level key";
	EXPECT_LE(HighestBetweenKeys(), 10.5f + 1e-4f);

	FInterpCurveVector Mixed;
	Mixed.Points.Emplace(0.f, FVector(0.f), FVector::ZeroVector, FVector::ZeroVector, CIM_Linear);
	Mixed.Points.Emplace(2.f, FVector(10.f, 0.f, 0.f), FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
	Mixed.Points.Emplace(3.f, FVector(10.f, 20.f, 0.f), FVector(1.f), FVector(1.f), CIM_Constant);
	Mixed.Points.Emplace(5.f, FVector(50.f, 20.f, 0.f), FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
	Mixed.AutoSetTangents();
	EXPECT_EQ(Mixed.Points[0].LeaveTangent, FVector(10.f, 0.f, 0.f)) << "linear: towards the next key";
	EXPECT_EQ(Mixed.Points[1].LeaveTangent, FVector(10.f, 0.f, 0.f)) << "auto after linear carries its tangent on";
	EXPECT_EQ(Mixed.Points[2].LeaveTangent, FVector::ZeroVector) << "constant";
	EXPECT_EQ(Mixed.Points[3].LeaveTangent, FVector::ZeroVector) << "auto after constant carries its tangent on";

	FInterpCurveFloat Loop;
	for (const float Value : {0.f, 10.f, 0.f})
	{
		Loop.Points.Emplace((float)Loop.Points.Num(), Value, 0.f, 0.f, CIM_CurveAuto);
	}
	Loop.SetLoopKey(3.f);
	ASSERT_TRUE(Loop.bIsLooped);
	EXPECT_FLOAT_EQ(Loop.LoopKeyOffset, 1.f);
	Loop.AutoSetTangents();
	EXPECT_NEAR(Loop.Points[0].LeaveTangent, 5.f, 1e-4f) << "the last key, one input before, is the first key's neighbour";
	EXPECT_NEAR(Loop.Points[2].LeaveTangent, -5.f, 1e-4f);
	Loop.SetLoopKey(2.f);
	EXPECT_FALSE(Loop.bIsLooped) << "a loop key at the last key loops nothing";
}

// The derivative per unit of input agrees with the curve's own slope, holds the end keys'
// tangents outside them, and answers a NaN input like one before the first key.
TEST(InterpCurveTest, DerivativeMatchesTheCurvesSlope)
{
	FInterpCurveVector Curve;
	Curve.Points.Emplace(0.f, FVector(0.f), FVector::ZeroVector, FVector::ZeroVector, CIM_Linear);
	Curve.Points.Emplace(2.f, FVector(10.f, 0.f, 0.f), FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
	Curve.Points.Emplace(5.f, FVector(10.f, 30.f, 0.f), FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
	Curve.Points.Emplace(6.f, FVector(0.f, 30.f, 5.f), FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
	Curve.AutoSetTangents();
	EXPECT_TRUE(Curve.EvalDerivative(1.f).Equals(FVector(5.f, 0.f, 0.f), 1e-4f)) << "linear: rise over run";
	for (const float In : {2.5f, 3.7f, 5.5f})
	{
		constexpr float Step = 1e-2f;
		const FVector Numeric = (Curve.Eval(In + Step) - Curve.Eval(In - Step)) / (2.f * Step);
		EXPECT_TRUE(Curve.EvalDerivative(In).Equals(Numeric, 2e-2f)) << In << ": " << *Curve.EvalDerivative(In).ToString() << " against " << *Numeric.ToString();
	}
	EXPECT_EQ(Curve.EvalDerivative(-3.f), Curve.Points[0].LeaveTangent);
	EXPECT_EQ(Curve.EvalDerivative(std::numeric_limits<float>::quiet_NaN()), Curve.Points[0].LeaveTangent);
	EXPECT_EQ(Curve.Eval(std::numeric_limits<float>::quiet_NaN()), Curve.Points[0].OutVal);
	EXPECT_EQ(Curve.EvalDerivative(9.f), Curve.Points[3].ArriveTangent);
}

// The nearest input: a linear segment's closest point, a constant segment's nearer end, a curve
// segment's Newton search, the nearest segment winning. Points that are not numbers, far away, or
// on a curve that stands still all end in an input on the curve.
TEST(InterpCurveTest, FindNearestSearchesEverySegment)
{
	FInterpCurveVector Curve;
	Curve.Points.Emplace(0.f, FVector(0.f), FVector::ZeroVector, FVector::ZeroVector, CIM_Linear);
	Curve.Points.Emplace(2.f, FVector(10.f, 0.f, 0.f), FVector::ZeroVector, FVector::ZeroVector, CIM_Constant);
	Curve.Points.Emplace(3.f, FVector(10.f, 10.f, 0.f), FVector(0.f, 10.f, 0.f), FVector(0.f, 10.f, 0.f), CIM_CurveUser);
	Curve.Points.Emplace(4.f, FVector(20.f, 20.f, 0.f), FVector(10.f, 0.f, 0.f), FVector(10.f, 0.f, 0.f), CIM_CurveUser);
	struct FCase
	{
		FVector Point;
		float In;
		float DistanceSq;
	};
	const FCase Cases[] = {
		{FVector(3.f, 4.f, 0.f), 0.6f, 16.f},
		{FVector(-5.f, 0.f, 0.f), 0.f, 25.f},
		{FVector(12.f, 3.f, 0.f), 2.f, 13.f},
		{FVector(10.f, 10.f, 0.f), 3.f, 0.f},
		// The curve segment's middle: 0.5 of each key and 0.125 of each tangent apart.
		{FVector(13.75f, 16.25f, 0.f), 3.5f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		float DistanceSq = -1.f;
		EXPECT_NEAR(Curve.FindNearest(Case.Point, DistanceSq), Case.In, 1e-3f) << *Case.Point.ToString();
		EXPECT_NEAR(DistanceSq, Case.DistanceSq, 1e-2f) << *Case.Point.ToString();
	}

	FInterpCurveVector Still;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Still.Points.Emplace((float)Index, FVector(5.f), FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
	}
	Still.SetLoopKey(3.f);
	Still.AutoSetTangents();
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	for (const FInterpCurveVector* Tested : {&Curve, &Still})
	{
		for (const FVector& Point : {FVector(NaN), FVector(1e30f, -1e30f, 0.f), FVector(5.f)})
		{
			float DistanceSq = 0.f;
			const float In = Tested->FindNearest(Point, DistanceSq);
			EXPECT_TRUE(In >= 0.f && In <= 4.f) << *Point.ToString() << " gave " << In;
		}
	}
	float DistanceSq = -1.f;
	EXPECT_EQ(FInterpCurveVector().FindNearest(FVector(1.f), DistanceSq), 0.f);
	EXPECT_EQ(DistanceSq, 0.f);
}
