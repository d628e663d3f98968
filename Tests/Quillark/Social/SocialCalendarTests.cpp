/*
 * Checks the static calendar arithmetic and the starting records of USocialConfig. The first two
 * tests follow one chain: a time in seconds becomes a day number, the day gives a start time and a
 * seed, day and tier are packed into an id, and the end time and leaderboard index are worked out
 * from that id alone. The last test covers the starting pedestals and capsule and the conversion
 * of the cycle length tweakable, which is global state and so is put back to its default at the
 * end.
 */
#include "CoreMinimal.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialTweakables.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

#include <limits>

TEST(SocialCalendar, ChallengesOfADay)
{
	struct FCase
	{
		const TCHAR* Name;
		double Now;
		int32 DaysBack;
		uint64 Day;
		int32 Seed;
	};
	const double Inf = std::numeric_limits<double>::infinity();
	// The day is the number of whole 86400 s spans in Now, less DaysBack: 86399.9 is still day 0,
	// and one day back from 19001 * 86400 has the seed of day 19000. Whatever would fall below day
	// 0, is not finite or does not fit a day number ends at day 0.
	const FCase Cases[] = {
		{TEXT("the epoch"), 0.0, 0, 0, static_cast<int32>(0xbd49d10du)},
		{TEXT("the last moment of day 0"), 86399.9, 0, 0, static_cast<int32>(0xbd49d10du)},
		{TEXT("the first of day 1"), 86400.0, 0, 1, 193033420},
		{TEXT("day 19000"), 19000.0 * 86400.0 + 5.0, 0, 19000, -143169510},
		{TEXT("one day back from day 19001"), 19001.0 * 86400.0, 1, 19000, -143169510},
		{TEXT("days back beyond the epoch"), 86400.0, 3, 0, static_cast<int32>(0xbd49d10du)},
		{TEXT("a time before the epoch"), -5.0, 0, 0, static_cast<int32>(0xbd49d10du)},
		{TEXT("not a number"), std::numeric_limits<double>::quiet_NaN(), 0, 0, static_cast<int32>(0xbd49d10du)},
		{TEXT("infinity"), Inf, 0, 0, static_cast<int32>(0xbd49d10du)},
		{TEXT("past every unsigned day"), 1.0e30, 0, 0, static_cast<int32>(0xbd49d10du)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const TArray<FSocialChallenge> Challenges = USocialConfig::GetActiveChallenges(Case.Now, Case.DaysBack);
		ASSERT_EQ(Challenges.Num(), 6);
		const double Start = static_cast<double>(Case.Day * 86400);
		EXPECT_EQ(USocialConfig::GetChallengeStartTime(Case.Now, Case.DaysBack), Start);
		for (int32 Tier = 0; Tier < 6; ++Tier)
		{
			const FSocialChallenge& Challenge = Challenges[Tier];
			// The day sits in the low 32 bits and the zero-based tier above them, while the Tier
			// field counts from 1. Day 19000 in the last tier gives 5 * 2^32 + 19000 =
			// 21474855480.
			EXPECT_EQ(Challenge.Id, static_cast<int64>(Case.Day | (uint64(Tier) << 32)));
			EXPECT_EQ(Challenge.Tier, Tier + 1);
			EXPECT_EQ(Challenge.StartTime, Start);
			EXPECT_EQ(Challenge.EndTime, Start + 86400.0);
			EXPECT_EQ(Challenge.Seed, Case.Seed);
			EXPECT_EQ(USocialConfig::GetChallengeEndTimeFromId(Challenge.Id), Start + 86400.0) << "the tier does not change the end";
		}
	}
}

TEST(SocialCalendar, IdsAndLeaderboards)
{
	uint64 Day = 0;
	uint64 Tier = 0;
	USocialConfig::SplitDailyChallengeId(USocialConfig::MakeDailyChallengeId(19000, 5), Day, Tier);
	EXPECT_EQ(Day, 19000u);
	EXPECT_EQ(Tier, 5u);

	struct FCase
	{
		uint64 Day;
		uint64 Tier;
		uint64 Board;
	};
	// 1970-01-01 was a Thursday: Thursday's board is the tier's first, Wednesday's its last.
	const FCase Cases[] = {{0, 0, 1}, {6, 5, 42}, {7, 0, 1}, {1, 0, 2}, {5, 2, 20}, {19000, 3, 21 + 19000 % 7 + 1}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf(TEXT("day %llu tier %llu"), Case.Day, Case.Tier));
		// Each tier owns seven boards, so the index is tier * 7 + day % 7 + 1: day 6 of tier 5
		// gives 35 + 6 + 1 = 42.
		EXPECT_EQ(USocialConfig::GetDailyChallengeLeaderboardIndex(USocialConfig::MakeDailyChallengeId(Case.Day, Case.Tier)), Case.Board);
	}
	// The weekday computed from the calendar date agrees with the day number's.
	const FDateTime Date = FDateTime(1970, 1, 1) + FTimespan::FromDays(19000.0);
	const int32 Weekday = static_cast<int32>(Date.GetDayOfWeek());
	// GetDayOfWeek counts from Monday as 0. Day 19000 is a Saturday, 5: (5 + 1) % 7 + 3 is 9, 9 %
	// 7 is 2, and the board is 3. The bare day number serves as the id of tier 0.
	EXPECT_EQ(USocialConfig::GetDailyChallengeLeaderboardIndex(19000), static_cast<uint64>(((Weekday + 1) % 7 + 3) % 7 + 1));
	EXPECT_EQ(USocialConfig::GetTimelessTowerLeaderboardIndex(), 44u);
}

TEST(SocialCalendar, ArchetypesAndTheCycleLength)
{
	const TArray<FSocialPedestalState::FPedestal> Pedestals = USocialConfig::GetPedestalArchetypes(250);
	ASSERT_EQ(Pedestals.Num(), 3);
	const EPedestalResource Resources[] = {EPedestalResource::Energy, EPedestalResource::Key, EPedestalResource::Money};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Pedestals[Index].Id, Index);
		EXPECT_EQ(Pedestals[Index].Resource, Resources[Index]);
		EXPECT_EQ(Pedestals[Index].Cycle, 0);
		EXPECT_EQ(Pedestals[Index].CurrentValue, 0.0f);
		EXPECT_EQ(Pedestals[Index].TargetValue, 250.0f);
	}
	const TArray<FSocialCapsuleState::FCapsule> Capsules = USocialConfig::GetCapsuleArchetypes();
	ASSERT_EQ(Capsules.Num(), 1);
	EXPECT_EQ(Capsules[0].Resource, ECapsuleResource::Health);
	EXPECT_FLOAT_EQ(Capsules[0].RechargeRate, 0.01f);
	EXPECT_FLOAT_EQ(Capsules[0].MaxValue, 10.0f);

	const float Lengths[] = {10000.0f, 10000.7f, -3.5f, std::numeric_limits<float>::quiet_NaN(), 1.0e20f};
	const int32 Expected[] = {10000, 10000, -3, 0, MAX_int32};
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Lengths)); ++Index)
	{
		SocialTweakables::PedestalCycleLength.GetMutable() = Lengths[Index];
		EXPECT_EQ(USocialConfig::GetPedestalCycleLength(), Expected[Index]) << Lengths[Index];
	}
	FZRNTweakableRegistry::Get().ResetAllToDefaults();
}
