#include "AlphaBlend.h"
#include "Curves/CurveFloat.h"
#include "Curves/CurveVector.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RichCurveTest, EvaluatesAtBetweenAndOutsideItsKeys)
{
	FRichCurve Curve;
	EXPECT_EQ(Curve.Eval(1.f), 0.f);
	EXPECT_EQ(Curve.Eval(1.f, 7.f), 7.f);

	Curve.AddKey(0.f, 0.f, RCIM_Constant);
	Curve.AddKey(1.f, 10.f, RCIM_Linear);
	Curve.AddCubicKey(2.f, 20.f, 0.f, 0.f);
	Curve.AddCubicKey(4.f, 0.f, -30.f, 0.f);
	struct FCase
	{
		float Time;
		float Expected;
	};
	const FCase Cases[] = {
		{-5.f, 0.f},   // before the first key: its value
		{0.5f, 0.f},   // constant key holds
		{1.f, 10.f},   // at a key
		{1.5f, 15.f},  // linear blend
		// Hermite with leave tangent 0 at 2 s and arrive tangent -30 at 4 s: at the middle
		// 0.5 x 20 + 0.5 x 0 + (-0.125 x -30 x 2) = 17.5.
		{3.f, 17.5f},
		{4.f, 0.f},
		{9.f, 0.f},    // after the last key: its value
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(Curve.Eval(Case.Time), Case.Expected, 1e-4f) << Case.Time;
	}
}

TEST(RichCurveTest, AutoTangentsFollowTheNeighboursAndKeysStaySorted)
{
	FRichCurve Curve;
	Curve.AddKey(2.f, 4.f, RCIM_Cubic);
	Curve.AddKey(0.f, 0.f, RCIM_Cubic);
	Curve.AddKey(1.f, 1.f, RCIM_Cubic);
	ASSERT_EQ(Curve.GetNumKeys(), 3);
	EXPECT_EQ(Curve.Keys[0].Time, 0.f);
	EXPECT_EQ(Curve.Keys[2].Time, 2.f);
	EXPECT_EQ(Curve.Keys[1].LeaveTangent, 2.f);
	EXPECT_EQ(Curve.Keys[0].LeaveTangent, 0.f);
	// A key at an existing time replaces it.
	Curve.AddKey(1.f, 3.f, RCIM_Linear);
	EXPECT_EQ(Curve.GetNumKeys(), 3);
	EXPECT_EQ(Curve.Eval(1.5f), 3.5f);
}

TEST(RichCurveTest, CurveAssetsAndRuntimeCurves)
{
	UCurveFloat* Asset = NewObject<UCurveFloat>();
	Asset->FloatCurve.AddKey(0.f, 1.f);
	Asset->FloatCurve.AddKey(1.f, 3.f);
	EXPECT_EQ(Asset->GetFloatValue(0.5f), 2.f);

	FRuntimeFloatCurve Runtime;
	Runtime.EditorCurveData.AddKey(0.f, 5.f);
	EXPECT_EQ(Runtime.GetRichCurveConst()->Eval(3.f), 5.f);
	Runtime.ExternalCurve = Asset;
	EXPECT_EQ(Runtime.GetRichCurveConst()->Eval(1.f), 3.f);
}

TEST(RichCurveTest, AVectorCurveEvaluatesEachComponentOnItsOwnCurve)
{
	UCurveVector* Curve = NewObject<UCurveVector>();
	Curve->FloatCurves[0].AddKey(0.f, 0.f);
	Curve->FloatCurves[0].AddKey(1.f, 10.f);
	Curve->FloatCurves[2].AddKey(0.f, -5.f);
	EXPECT_EQ(Curve->GetVectorValue(0.5f), FVector(5.f, 0.f, -5.f)) << "an empty component curve gives 0";
	EXPECT_EQ(Curve->GetVectorValue(3.f), FVector(10.f, 0.f, -5.f));

	// The time range spans every component's keys; without keys it is 0..0.
	Curve->FloatCurves[1].AddKey(-2.f, 1.f);
	float MinTime = 9.f;
	float MaxTime = 9.f;
	Curve->GetTimeRange(MinTime, MaxTime);
	EXPECT_EQ(MinTime, -2.f);
	EXPECT_EQ(MaxTime, 1.f);
	NewObject<UCurveVector>()->GetTimeRange(MinTime, MaxTime);
	EXPECT_EQ(MinTime, 0.f);
	EXPECT_EQ(MaxTime, 0.f);
}


TEST(AlphaBlendTest, CurvesRunFromZeroToOneAndBlendsReachTheirValue)
{
	struct FCase
	{
		EAlphaBlendOption Option;
		float AtAQuarter;
	};
	const FCase Cases[] = {
		{EAlphaBlendOption::Linear, 0.25f},
		{EAlphaBlendOption::Cubic, 0.15625f},
		{EAlphaBlendOption::Sinusoidal, 0.1464466f},
		{EAlphaBlendOption::QuadraticInOut, 0.125f},
		{EAlphaBlendOption::CircularIn, 0.0317541f},
		{EAlphaBlendOption::ExpOut, 0.8232233f},
		{EAlphaBlendOption::Custom, 0.25f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(FAlphaBlend::AlphaToBlendOption(0.25f, Case.Option), Case.AtAQuarter, 1e-5f) << static_cast<int32>(Case.Option);
	}
	for (int32 Option = 0; Option <= static_cast<int32>(EAlphaBlendOption::Custom); ++Option)
	{
		EXPECT_NEAR(FAlphaBlend::AlphaToBlendOption(-1.f, static_cast<EAlphaBlendOption>(Option)), 0.f, 1e-3f) << Option;
		EXPECT_NEAR(FAlphaBlend::AlphaToBlendOption(2.f, static_cast<EAlphaBlendOption>(Option)), 1.f, 1e-3f) << Option;
	}

	// A blend time that is negative or no number blends at once; updates that are no number
	// leave a running blend where it is.
	for (const float Time : {-1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
	{
		FAlphaBlend Blend;
		Blend.SetValue(0.f);
		Blend.SetBlend(1.f, FAlphaBlendArgs(Time));
		EXPECT_EQ(Blend.GetBlendedValue(), 1.f) << Time;
	}
	FAlphaBlend Blend;
	Blend.SetValue(1.f);
	Blend.SetBlend(0.f, FAlphaBlendArgs(0.5f));
	Blend.Update(std::numeric_limits<float>::quiet_NaN());
	EXPECT_EQ(Blend.GetBlendedValue(), 1.f);
	Blend.Update(0.25f);
	EXPECT_NEAR(Blend.GetBlendedValue(), 0.5f, 1e-6f);
	Blend.Update(1.f);
	EXPECT_TRUE(Blend.IsComplete());
}
