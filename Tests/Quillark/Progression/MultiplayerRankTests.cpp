// The rank's point table and the reward tiers' counting, on components of no world.
#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	// T(r) as the sum of its steps, for comparison.
	int64 StepSum(int32 Rank, int32 Base, int32 Increase)
	{
		// Summed in 64 bits because the check at MAX_int32 below needs a threshold past the 32-bit
		// range. With base 10 and increase 5, rank 3 gives 10 + 15 + 20 = 45; rank 0 gives 0.
		int64 Sum = 0;
		for (int32 Step = 0; Step < Rank; ++Step)
		{
			Sum += Base + static_cast<int64>(Increase) * Step;
		}
		return Sum;
	}

	// Activated by hand, since no world begins play for this component and AddProgress leaves an
	// inactive one unchanged.
	UMultiplayerRewardsComponent* ActiveRewards()
	{
		UMultiplayerRewardsComponent* Rewards = NewObject<UMultiplayerRewardsComponent>(GetTransientPackage());
		Rewards->SetActive(true);
		return Rewards;
	}
}

TEST(MultiplayerRankTable, DefaultThresholdsAreTenTwentyFiveFortyFiveSeventyAHundred)
{
	const UMultiplayerRankComponent* Rank = NewObject<UMultiplayerRankComponent>(GetTransientPackage());
	// The index is the rank. The steps are 10, 15, 20, 25 and 30, so rank 5 needs 100 points.
	const int32 Expected[] = {0, 10, 25, 45, 70, 100};
	for (int32 R = 0; R < static_cast<int32>(UE_ARRAY_COUNT(Expected)); ++R)
	{
		EXPECT_EQ(Rank->GetPointsNeededForRank(R), Expected[R]) << "rank " << R;
	}
	EXPECT_EQ(Rank->GetPointsNeededForRank(-3), 0);
	// Pairs of points and expected rank, mostly on a threshold or one below it. Rank 98 needs 98 *
	// 10 + 5 * (98 * 97 / 2) = 24745 exactly; 30000 lies between rank 108 at 29970 and rank 109 at
	// 30520.
	const int32 Points[][2] = {{-1, 0}, {0, 0}, {9, 0}, {10, 1}, {24, 1}, {25, 2}, {99, 4}, {100, 5}, {24745, 98}, {30000, 108}};
	for (const auto& Case : Points)
	{
		EXPECT_EQ(Rank->GetRankForPoints(Case[0]), Case[1]) << Case[0] << " points; not limited by the highest rank";
	}
}

// The closed form and its correction agree with the plain sum for other steps, at and around
// every threshold.
TEST(MultiplayerRankTable, RankForPointsIsTheLargestRankWhosePointsAreReached)
{
	const int32 Settings[][2] = {{10, 5}, {3, 0}, {0, 4}, {7, 13}, {1, 1}};
	for (const auto& Setting : Settings)
	{
		UMultiplayerRankComponent* Rank = NewObject<UMultiplayerRankComponent>(GetTransientPackage());
		Rank->BasePointsNeededForRank = Setting[0];
		Rank->PointsNeededForRankIncreasePerRank = Setting[1];
		for (int32 R = 1; R < 200; ++R)
		{
			const int64 Needed = StepSum(R, Setting[0], Setting[1]);
			ASSERT_EQ(Rank->GetPointsNeededForRank(R), Needed) << Setting[0] << "/" << Setting[1] << " rank " << R;
			const int64 Next = StepSum(R + 1, Setting[0], Setting[1]);
			// The largest rank reached is R itself just when the next threshold is higher. With
			// 0/4, rank 1 needs 0 points and rank 2 needs 4, so 0 and 3 points both give rank 1.
			if (Next > Needed)
			{
				EXPECT_EQ(Rank->GetRankForPoints(static_cast<int32>(Needed)), R) << Setting[0] << "/" << Setting[1];
				EXPECT_EQ(Rank->GetRankForPoints(static_cast<int32>(Next - 1)), R) << Setting[0] << "/" << Setting[1];
			}
		}
	}
	UMultiplayerRankComponent* Rank = NewObject<UMultiplayerRankComponent>(GetTransientPackage());
	// The two bounds pin the answer without a literal: its own threshold still fits in an int32
	// and the next one does not.
	const int32 AtMost = Rank->GetRankForPoints(MAX_int32);
	EXPECT_LE(StepSum(AtMost, 10, 5), MAX_int32);
	EXPECT_GT(StepSum(AtMost + 1, 10, 5), MAX_int32);
	// Every threshold is now 0, so there is no largest rank to find and MaxRank is the agreed
	// answer, although it does not limit the result for ordinary steps.
	Rank->BasePointsNeededForRank = 0;
	Rank->PointsNeededForRankIncreasePerRank = 0;
	EXPECT_EQ(Rank->GetRankForPoints(5), Rank->MaxRank) << "steps of nothing reach every rank, without looping for ever";
}

TEST(MultiplayerRewardsTiers, PointsFillTiersUpToTheLast)
{
	struct FCase
	{
		const TCHAR* Name;
		TArray<int32> Additions;
		int32 Tier;
		int32 Progress;
		// Counts broadcasts, which follow calls and not tiers: 35 points in one call rise three
		// tiers and announce once.
		int32 TierAnnouncements;
	};
	// A tier takes 10 points and tier 3 is the last. 25 gives tier 2 with 5 left; 10 more make 15,
	// which fill tier 3 and leave 5 again.
	const FCase Cases[] = {
		{TEXT("10 kills give tier 1"), TArray<int32>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 1, 0, 1},
		{TEXT("35 at once give tier 3 with 5 left"), {35}, 3, 5, 1},
		{TEXT("at the last tier kills are refused"), {35, 1, 1}, 3, 5, 1},
		{TEXT("25 then 10 pass two tiers, then one"), {25, 10}, 3, 5, 2},
	};
	for (const FCase& Case : Cases)
	{
		UMultiplayerRewardsComponent* Rewards = ActiveRewards();
		int32 TierAnnouncements = 0;
		Rewards->OnTierChanged.AddLambda([&TierAnnouncements](const UMultiplayerRewardsComponent*) { ++TierAnnouncements; });
		for (const int32 Points : Case.Additions)
		{
			Rewards->AddProgress(Points);
		}
		EXPECT_EQ(Rewards->Tier, Case.Tier) << Case.Name;
		EXPECT_EQ(Rewards->Progress, Case.Progress) << Case.Name;
		EXPECT_EQ(TierAnnouncements, Case.TierAnnouncements) << Case.Name;
		// The lambda refers to this pass's local counter, while the component lives on until
		// garbage collection, so it is unbound before the counter goes.
		Rewards->OnTierChanged.Clear();
	}
}

TEST(MultiplayerRewardsTiers, InactiveOrWithoutTiersNothingRises)
{
	UMultiplayerRewardsComponent* Inactive = NewObject<UMultiplayerRewardsComponent>(GetTransientPackage());
	Inactive->AddProgress(20);
	EXPECT_EQ(Inactive->Progress, 0) << "a single-player character counts nothing";
	UMultiplayerRewardsComponent* NoTiers = ActiveRewards();
	// With no points per tier there is nothing to divide the progress by, so the 25 points stay
	// whole.
	NoTiers->PointsPerTier = 0;
	NoTiers->AddProgress(25);
	EXPECT_EQ(NoTiers->Tier, 0);
	EXPECT_EQ(NoTiers->Progress, 25) << "progress only grows";
}
