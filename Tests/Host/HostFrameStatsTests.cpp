#include "HostFrameStats.h"

#include <gtest/gtest.h>

// Percentiles by nearest rank over frames given out of order, and the counts past the budgets.
TEST(FHostFrameStatsTest, SumsUpFramesByRank)
{
	FHostFrameStats Stats;
	// 100 frames: 1 ms … 100 ms shuffled by a fixed stride (37 is coprime with 100).
	for (int32 Index = 0; Index < 100; ++Index)
	{
		Stats.Add(((Index * 37) % 100 + 1) / 1000.0);
	}
	struct FCase
	{
		double Fraction;
		double ExpectedMs;
	};
	const FCase Cases[] = {{0.0, 1.0}, {0.5, 50.0}, {0.9, 90.0}, {0.99, 99.0}, {1.0, 100.0}, {2.0, 100.0}};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(Stats.Percentile(Case.Fraction) * 1000.0, Case.ExpectedMs, 1e-9) << Case.Fraction;
	}
	EXPECT_EQ(Stats.CountOver(0.002), 98);
	EXPECT_EQ(Stats.CountOver(0.008), 92);

	// A frame added after a query counts in the next.
	Stats.Add(1.0);
	EXPECT_DOUBLE_EQ(Stats.Percentile(1.0), 1.0);
}

TEST(FHostFrameStatsTest, DescribesThePaceAndCopesWithNoFrames)
{
	FHostFrameStats Empty;
	EXPECT_EQ(Empty.Percentile(0.5), 0.0);
	EXPECT_EQ(Empty.Describe(false, 1.f / 60.f),
		FString(TEXT("FrameStats: 0 frames back to back, median 0.00 ms, p90 0.00 ms, p99 0.00 ms, worst 0.00 ms, over 2 ms 0, over 8 ms 0")));

	FHostFrameStats Stats;
	Stats.Add(0.0005);
	Stats.Add(0.0031);
	Stats.Add(0.0095);
	EXPECT_EQ(Stats.Describe(true, 1.f / 60.f),
		FString(TEXT("FrameStats: 3 frames paced at 60 Hz, median 3.10 ms, p90 9.50 ms, p99 9.50 ms, worst 9.50 ms, over 2 ms 2, over 8 ms 1")));
}
