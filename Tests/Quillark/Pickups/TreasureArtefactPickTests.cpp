#include "Game/LevelObjects/TreasureArtefactPick.h"

#include <gtest/gtest.h>

#include <set>

// The pick is the room's own: the same map seed and room keep the same candidate on every peer
// and every play, and the rooms of one map spread over the candidates.
TEST(TreasureArtefactPick, ThePickIsFixedBySeedAndRoomAndSpreadsOverTheCandidates)
{
	struct FCase
	{
		int32 Count;
		int32 Expected;
	};
	for (const FCase& Case : {FCase{0, INDEX_NONE}, FCase{-1, INDEX_NONE}, FCase{1, 0}})
	{
		EXPECT_EQ(ATreasureArtefactPick::PickIndex(7, 3, Case.Count), Case.Expected) << Case.Count << " candidates";
	}
	for (const int32 Seed : {1, 2, 4, 5, 7, -3})
	{
		std::set<int32> Kept;
		for (int32 Room = 0; Room < 12; ++Room)
		{
			const int32 Index = ATreasureArtefactPick::PickIndex(Seed, Room, 3);
			ASSERT_GE(Index, 0);
			ASSERT_LT(Index, 3);
			EXPECT_EQ(ATreasureArtefactPick::PickIndex(Seed, Room, 3), Index) << "seed " << Seed << " room " << Room;
			Kept.insert(Index);
		}
		EXPECT_GE(Kept.size(), 2u) << "the twelve rooms of seed " << Seed << " all keep one candidate";
	}
	// The default run's map (seed 2) offers different artefacts in its two treasure rooms (7 and 10).
	EXPECT_NE(ATreasureArtefactPick::PickIndex(2, 7, 3), ATreasureArtefactPick::PickIndex(2, 10, 3));
}
