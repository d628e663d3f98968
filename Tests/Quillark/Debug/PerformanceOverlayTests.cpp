/*
 * Checks the performance overlay's frame history and what it draws. The tracker tests use the ring
 * buffer alone. The fixture's tests feed frames into the overlay's own tracker, have the ImGui
 * driver draw it, and then read back the text lines and count the bars by colour. MakeOverlay has
 * to come first in each of them, because Feed and Draw use the overlay and driver it makes.
 */
#include <gtest/gtest.h>

#include "Game/Debug/CorvainPerformanceOverlay.h"
#include "Game/Debug/CorvainPerformanceOverlayTracker.h"
#include "ImGui/ImGuiTestDriver.h"
#include "ImGuiHost.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
FFrameData OverlayFrame(double DeltaSeconds, double GameThreadSeconds = 0.0)
{
	FFrameData Data;
	Data.TrueDeltaSeconds = DeltaSeconds;
	Data.GameThreadTimeSeconds = GameThreadSeconds;
	return Data;
}

const ImU32 Green = IM_COL32(0, 255, 0, 255);
const ImU32 Yellow = IM_COL32(255, 255, 0, 255);
const ImU32 Red = IM_COL32(255, 0, 0, 255);

// The overlay drawn the way the ImGui host's frame would draw it: through its reflected function.
class PerformanceOverlayTest : public ::testing::Test
{
protected:
	// The overlay is rooted because the test holds only a plain pointer, and bEnabled is set
	// before Initialize runs.
	UCorvainPerformanceOverlay* MakeOverlay(bool bEnabled)
	{
		Overlay = NewObject<UCorvainPerformanceOverlay>(GetTransientPackage());
		Overlay->AddToRoot();
		Overlay->bEnabled = bEnabled;
		Overlay->Initialize();
		// The callback uses the overlay each time the driver draws a frame, so the driver must not
		// outlive it.
		Driver = MakeUnique<FImGuiTestDriver>(FImGuiHost::Get(), [this]
		{
			// Looked up by name, so renaming DrawOverlay breaks this at run time and not at
			// compile time. It takes no parameters, hence the null.
			Overlay->ProcessEvent(Overlay->FindFunction(TEXT("DrawOverlay")), nullptr);
		});
		return Overlay;
	}

	void Feed(const FFrameData& Data, int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Overlay->GetPerformanceTracker()->ProcessFrame(Data);
		}
	}

	// Two frames: the window settles in the first.
	void Draw()
	{
		Driver->Frame();
		Driver->Frame(true);
	}

	// A plain filled rectangle has four vertices, so the vertices of a colour divided by four give
	// its number of bars. Anything else drawn in that colour in the window would be counted too.
	int32 Rectangles(ImU32 Colour) const { return Driver->CountVertices(TEXT("Performance Overlay"), Colour) / 4; }

	virtual void TearDown() override
	{
		// Drops the callback before the overlay it refers to is released.
		Driver.Reset();
		if (Overlay != nullptr)
		{
			Overlay->Shutdown();
			Overlay->RemoveFromRoot();
		}
	}

	UCorvainPerformanceOverlay* Overlay = nullptr;
	TUniquePtr<FImGuiTestDriver> Driver;
};
}

TEST(PerformanceOverlayTracker, KeepsTheLatest600FramesOldestFirst)
{
	FCorvainPerformanceOverlayTracker Tracker;
	const FCorvainPerformanceOverlayFrame* Storage = nullptr;
	// One frame more than the ring holds: the 601st overwrites the first, so index 0 then gives
	// 0.002 s. The 0.7 s frame added later pushes that one out as well.
	for (int32 Index = 1; Index <= 601; ++Index)
	{
		Tracker.ProcessFrame(OverlayFrame(Index * 0.001));
		if (Index == 1)
		{
			Storage = Tracker.GetFrames().GetData();
		}
	}
	ASSERT_EQ(Tracker.Num(), 600);
	EXPECT_EQ(Tracker.GetFrames().GetData(), Storage) << "the ring never grows past its reserve";
	EXPECT_DOUBLE_EQ(Tracker.GetFrame(0).Frame.TrueDeltaSeconds, 0.002);
	EXPECT_DOUBLE_EQ(Tracker.GetFrame(599).Frame.TrueDeltaSeconds, 0.601);
	Tracker.ProcessFrame(OverlayFrame(0.7));
	EXPECT_DOUBLE_EQ(Tracker.GetFrame(0).Frame.TrueDeltaSeconds, 0.003);
	EXPECT_DOUBLE_EQ(Tracker.GetFrame(599).Frame.TrueDeltaSeconds, 0.7);

	FCorvainPerformanceOverlayTracker Copy(Tracker);
	EXPECT_EQ(Copy.Num(), 600);
	EXPECT_DOUBLE_EQ(Copy.GetFrame(0).Frame.TrueDeltaSeconds, 0.003);
	FCorvainPerformanceOverlayTracker Moved(MoveTemp(Tracker));
	EXPECT_EQ(Moved.Num(), 600);
	// Moving empties the source, whereas the copy above left it with its frames.
	EXPECT_EQ(Tracker.Num(), 0);
}

TEST(PerformanceOverlayTracker, DroppedFramesAreTheMissed60HzFrames)
{
	struct FCase
	{
		double Delta;
		float Dropped;
	};
	// The delta is taken in 60 Hz frames and rounded, less the one frame that is always due: 0.02
	// s is 1.2 frames and misses none, 0.025 s is 1.5 and misses one, 0.05 s is 3 and misses two.
	// Zero and negative deltas give 0, never a negative count.
	const FCase Cases[] = {
		{1.0 / 60.0, 0.0f}, {0.02, 0.0f}, {0.025, 1.0f}, {2.0 / 60.0, 1.0f}, {0.05, 2.0f}, {0.0, 0.0f}, {-0.5, 0.0f}, {0.001, 0.0f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(FCorvainPerformanceOverlayTracker::GetDroppedFrames(Case.Delta), Case.Dropped) << Case.Delta;
	}
	FCorvainPerformanceOverlayTracker Tracker;
	Tracker.ProcessFrame(OverlayFrame(0.05));
	EXPECT_FLOAT_EQ(Tracker.GetFrame(0).DroppedFrames, 2.0f);
}

// One frame whose frame time is Delta: the frame-time row's bar takes that frame's bucket, the
// game, render and GPU rows (0 ms) are green, and the dropped-frames row takes its own bucket.
TEST_F(PerformanceOverlayTest, BarsBucketEachRowByItsThresholds)
{
	struct FCase
	{
		double Delta;
		int32 Green;
		int32 Yellow;
		int32 Red;
	};
	// Five rows with one bar each, so every case adds up to five. A frame time of 16.65 ms is
	// still green, 16.66 ms is yellow and 17.66 ms is red; one dropped frame is yellow and two are
	// red.
	const FCase Cases[] = {
		{0.01665, 5, 0, 0},
		{0.01666, 4, 1, 0},
		{0.01766, 4, 0, 1},
		// 2/60 s: one missed frame, yellow; the frame time is red.
		{2.0 / 60.0, 3, 1, 1},
		// 0.05 s: two missed frames, red.
		{0.05, 3, 0, 2},
	};
	MakeOverlay(true);
	for (const FCase& Case : Cases)
	{
		// Leaves only this case's frame in the history, so each row has a single bar of one
		// colour.
		Overlay->GetPerformanceTracker()->Reset();
		Feed(OverlayFrame(Case.Delta));
		Draw();
		EXPECT_EQ(Rectangles(Green), Case.Green) << Case.Delta;
		EXPECT_EQ(Rectangles(Yellow), Case.Yellow) << Case.Delta;
		EXPECT_EQ(Rectangles(Red), Case.Red) << Case.Delta;
	}
}

TEST_F(PerformanceOverlayTest, RowsShowMinimumMaximumAverageAndTotals)
{
	MakeOverlay(true);
	Draw();
	for (const TCHAR* Row : {TEXT("Metric Min Max Average Total % At Target"), TEXT("Frame Time 0.00 0.00 0.00 n/a"), TEXT("GPU 0.00 0.00 0.00 n/a"),
		TEXT("Dropped Frames 0.00 0.00 0.00 0.00")})
	{
		EXPECT_TRUE(Driver->ShowedLine(Row)) << Row << "\n" << Driver->Shown().ToStdString();
	}
	EXPECT_EQ(Rectangles(Green) + Rectangles(Yellow) + Rectangles(Red), 0) << "no frames, no bars";

	// Frames of 10 and 50 ms average 30, and game times of 4 and 8 ms average 6. The second frame
	// spans three 60 Hz frames and so drops two: average 1, total 2.
	Feed(OverlayFrame(0.010, 0.004));
	Feed(OverlayFrame(0.050, 0.008));
	Draw();
	for (const TCHAR* Row : {TEXT("Frame Time 10.00 50.00 30.00 n/a"), TEXT("Game Thread 4.00 8.00 6.00 n/a"), TEXT("Render Thread 0.00 0.00 0.00 n/a"),
		TEXT("Dropped Frames 0.00 2.00 1.00 2.00")})
	{
		EXPECT_TRUE(Driver->ShowedLine(Row)) << Row << "\n" << Driver->Shown().ToStdString();
	}
	// Half the frames on target and half over: the frame-time and dropped-frames bars have two
	// parts each, the other rows one.
	EXPECT_EQ(Rectangles(Green), 5);
	// The 50 ms frame is over target in two rows, as a frame time and by its two dropped frames.
	EXPECT_EQ(Rectangles(Red), 2);
	EXPECT_EQ(Rectangles(Yellow), 0);
}

TEST_F(PerformanceOverlayTest, DisabledOverlayDrawsNothing)
{
	MakeOverlay(false);
	// The tracker exists and takes frames even while the overlay is disabled, so the missing text
	// is due to the flag and not to an empty history.
	Feed(OverlayFrame(0.016));
	Draw();
	EXPECT_FALSE(Driver->Shown().Contains(TEXT("Metric")));
	EXPECT_FALSE(Driver->Shown().Contains(TEXT("Frame Time")));
}
