// One cached board: where the player's own row goes and what each rank shows.
#include "Game/Arcade/SocialChallengeScoreCache.h"

#include <gtest/gtest.h>

namespace
{
// Builds small boards by hand and checks how the cache merges the player's own row into the stored
// ones. The own row lives apart from Rankings: bHasOwnScore says whether it takes part, and
// bUseOwnSerialRank whether it stands at its own serial rank or at a place worked out from the
// scores. Lookups by rank or account then give rows as the merged board shows them. A BoardSize of
// -1 means the size is not known, and it may exceed the number of rows given, which leaves a gap.
FSocialChallengeScoreCache Board(int32 BoardSize, std::initializer_list<TPair<int64, int64>> RankScores)
{
	FSocialChallengeScoreCache Cache;
	Cache.BoardSize = BoardSize;
	for (const TPair<int64, int64>& Each : RankScores)
	{
		FSocialChallengeScore Row;
		Row.SerialRank = Each.Key;
		Row.Rank = Each.Key;
		Row.Score = Each.Value;
		Row.Username = FString::Printf(TEXT("r%lld"), Each.Key);
		Cache.Rankings.Add(Each.Key, Row);
	}
	return Cache;
}
}

TEST(ArcadeScoreCache, TheOwnRowTakesTheFirstLowerRowsPlaceNeverAboveAHigherScore)
{
	struct FCase
	{
		const char* Name;
		FSocialChallengeScoreCache Cache;
		int64 OwnScore;
		int64 Expected;
	};
	// The own row takes the place of the first row with a strictly lower score. With 30 against
	// 40, 30 and 20 that is the 20 at rank 3, so the equal row stays above it.
	const FCase Cases[] = {
		{"unknown board", Board(-1, {{1, 10}}), 50, 1},
		{"empty board", Board(0, {}), 50, 1},
		{"above everyone", Board(3, {{1, 40}, {2, 30}, {3, 20}}), 50, 1},
		{"between", Board(3, {{1, 40}, {2, 30}, {3, 20}}), 35, 2},
		{"equal goes below", Board(3, {{1, 40}, {2, 30}, {3, 20}}), 30, 3},
		// Below every row: after the last one, not in its place.
		{"below all present", Board(3, {{1, 40}, {2, 30}, {3, 20}}), 5, 4},
		{"below the rows of a gap", Board(10, {{1, 40}, {2, 30}}), 5, 3},
		{"none present", Board(10, {}), 5, 1},
	};
	for (const FCase& Case : Cases)
	{
		FSocialChallengeScoreCache Cache = Case.Cache;
		Cache.bUseOwnSerialRank = false;
		Cache.OwnScore.Score = Case.OwnScore;
		// The rank is worked out although bHasOwnScore was not set; that flag matters to the
		// lookups and counts, not here.
		EXPECT_EQ(Cache.GetOwnRank(), Case.Expected) << Case.Name;
	}

	FSocialChallengeScoreCache Own = Board(3, {{1, 40}});
	Own.OwnScore.SerialRank = 7;
	EXPECT_EQ(Own.GetOwnRank(), 7) << "the global board shows the own row at its own serial rank";
}

TEST(ArcadeScoreCache, RanksBelowTheOwnRowMoveDownOne)
{
	FSocialChallengeScoreCache Cache = Board(3, {{1, 40}, {2, 30}, {3, 20}});
	FSocialChallengeScore Row;
	EXPECT_TRUE(Cache.GetScoreAtRank(2, Row));
	EXPECT_EQ(Row.Score, 30) << "without an own row the stored row";
	EXPECT_FALSE(Cache.GetScoreAtRank(4, Row));
	EXPECT_EQ(Cache.GetTotalRankCount(false), 3);

	Cache.bHasOwnScore = true;
	Cache.bUseOwnSerialRank = false;
	Cache.OwnScore.Score = 35;
	Cache.OwnScore.Username = TEXT("me");
	// 35 falls between 40 and 30 and takes rank 2. From there on the row comes from one rank
	// higher up in the store: rank 3 shows stored row 2, and its Rank and SerialRank are rewritten
	// to 3.
	const TPair<int64, int64> Expected[] = {{1, 40}, {2, 35}, {3, 30}, {4, 20}};
	for (const TPair<int64, int64>& Each : Expected)
	{
		ASSERT_TRUE(Cache.GetScoreAtRank(Each.Key, Row)) << Each.Key;
		EXPECT_EQ(Row.Score, Each.Value) << Each.Key;
		EXPECT_EQ(Row.Rank, Each.Key) << Each.Key;
		EXPECT_EQ(Row.SerialRank, Each.Key) << Each.Key;
	}
	EXPECT_FALSE(Cache.GetScoreAtRank(5, Row));
	EXPECT_EQ(Cache.GetTotalRankCount(false), 4);
	// Passing true leaves the own row out of the count.
	EXPECT_EQ(Cache.GetTotalRankCount(true), 3);

	Cache.ClearRankings();
	EXPECT_EQ(Cache.BoardSize, -1);
	EXPECT_TRUE(Cache.Rankings.IsEmpty());
	EXPECT_TRUE(Cache.bHasOwnScore) << "the own row stays";
	// Only the own row is counted; the -1 of an unknown size must not enter the sum.
	EXPECT_EQ(Cache.GetTotalRankCount(false), 1);
}

TEST(ArcadeScoreCache, AnAccountIsFoundAmongTheRowsThenAsTheOwnRow)
{
	FSocialChallengeScoreCache Cache = Board(3, {{1, 900}, {2, 700}, {3, 300}});
	Cache.Rankings[2].AccountId = TEXT("Friend-2");
	Cache.bHasOwnScore = true;
	Cache.bUseOwnSerialRank = false;
	Cache.OwnScore.AccountId = TEXT("me-1");
	Cache.OwnScore.Score = 500;
	FSocialChallengeScore Row;
	ASSERT_TRUE(Cache.FindByAccount(TEXT("friend-2"), Row)) << "ids compare without case";
	EXPECT_EQ(Row.Score, 700);
	ASSERT_TRUE(Cache.FindByAccount(TEXT("ME-1"), Row));
	EXPECT_EQ(Row.Score, 500);
	// 500 lies between 700 and 300, so the own row stands at 3 although no rank was ever set on
	// it.
	EXPECT_EQ(Row.Rank, 3) << "the own row at the rank it takes on the friends board";
	EXPECT_FALSE(Cache.FindByAccount(TEXT("stranger"), Row));
	Cache.bHasOwnScore = false;
	EXPECT_FALSE(Cache.FindByAccount(TEXT("me-1"), Row)) << "no own row, no answer";
	// These are the ranks of the stored rows, without any shift for an own row.
	EXPECT_EQ(Cache.GetCachedRanks(), TArray<int64>({1, 2, 3}));
}

TEST(ArcadeScoreCache, TheFirstUncachedRankIsTheStartOfTheFirstGap)
{
	struct FCase
	{
		int32 BoardSize;
		std::initializer_list<TPair<int64, int64>> Rows;
		int32 Expected;
	};
	// The answer is an index from 0 while ranks start at 1: with rank 2 missing it is 1. A full
	// board and one of unknown size both give -1.
	const FCase Cases[] = {
		{3, {{1, 30}, {3, 10}}, 1},
		{3, {{1, 30}, {2, 20}, {3, 10}}, -1},
		{5, {}, 0},
		{-1, {{1, 30}}, -1},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Board(Case.BoardSize, Case.Rows).GetFirstUncachedRankIndex(), Case.Expected) << Case.BoardSize;
	}
}
