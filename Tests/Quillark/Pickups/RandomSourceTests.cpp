// The weighted picks' random source: the range's ends, a reversed range, and the 15-bit
// generator's spacing over many draws.
#include "FixedRandSeeds.h"
#include "Game/Components/RandomSource.h"
#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
	struct FRangeCase
	{
		const char* Name;
		int32 Draw;
		float Min;
		float Max;
		float Expected;
	};

	// The ends come out exactly: r × (1/32767) is 1.0 at r = 32767 in single precision.
	const FRangeCase RangeCases[] = {
		{"LowestDrawGivesMin", 0, 2.5f, 7.5f, 2.5f},
		{"HighestDrawGivesMax", 32767, 2.5f, 7.5f, 7.5f},
		{"EqualEndsGiveMin", 20000, 3.f, 3.f, 3.f},
		{"ZeroMinScalesTheDraw", 16384, 0.f, 32767.f, 16384.f},
		{"ReversedRangeStartsAtMin", 0, 5.f, 1.f, 5.f},
		{"ReversedRangeEndsAtMax", 32767, 5.f, 1.f, 1.f},
	};
}

TEST(RandomSourceTest, DrawsScaleToTheRange)
{
	for (const FRangeCase& Case : RangeCases)
	{
		EXPECT_FLOAT_EQ(FDefaultRandomSource::Scale(Case.Draw, Case.Min, Case.Max), Case.Expected) << Case.Name;
	}
}

TEST(RandomSourceTest, ReversedRangeStaysBetweenItsEnds)
{
	FMath::RandInit(7);
	FDefaultRandomSource Source;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		const float Value = Source.GetRandomInRange(4.f, -2.f);
		ASSERT_GE(Value, -2.f);
		ASSERT_LE(Value, 4.f);
	}
}

TEST(RandomSourceTest, DrawsTakeTheGeneratorsValuesEvenlySpaced)
{
	FMath::RandInit(FixedRandSeeds::DrawingMaximum);
	FDefaultRandomSource Source;
	EXPECT_EQ(Source.GetRandomInRange(0.f, 1.f), 1.f);

	FMath::RandInit(11);
	std::set<float> Seen;
	for (int32 Index = 0; Index < 200000; ++Index)
	{
		Seen.insert(Source.GetRandomInRange(0.f, 1.f));
	}
	EXPECT_LE(Seen.size(), 32768u);
	// Each value is a whole number of steps of 1/32767.
	for (const float Value : Seen)
	{
		const float Steps = Value * 32767.f;
		ASSERT_NEAR(Steps, FMath::RoundToFloat(Steps), 1e-2f) << Value;
	}
}
