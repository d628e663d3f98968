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
