// The dynamic-range setting the controller derives from the save game's two volumes.
#include "ControllerWorldTest.h"

#include "CorvainSaveGame.h"

#include <gtest/gtest.h>

namespace
{
	class FControllerAudioTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override { StartWorld(true); }
	};
}

// The table's corners and middle, volumes outside it, and no save game at all.
TEST_F(FControllerAudioTest, TheDynamicRangeFollowsPlaybackAndEnvironmentVolumes)
{
	UCorvainSaveGame* Save = SaveGame();
	ASSERT_NE(Save, nullptr);
	struct FCase
	{
		int32 Playback;
		int32 Environment;
		int32 Range;
	};
	const FCase Cases[] = {{0, 2, 4}, {2, 0, 0}, {0, 0, 2}, {1, 1, 2}, {2, 2, 2}, {1, 2, 3}, {0, 1, 1}, {3, 3, 2}, {-1, 1, 1}};
	for (const FCase& Case : Cases)
	{
		Save->PlaybackVolume = Case.Playback;
		Save->EnvironmentVolume = Case.Environment;
		EXPECT_EQ(Controller->CalculateAudioDynamicRange(Save), Case.Range) << Case.Playback << ", " << Case.Environment;
	}
	EXPECT_EQ(Controller->CalculateAudioDynamicRange(nullptr), 2);
}
