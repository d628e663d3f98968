// Debug drawing as a headless world records it: per world, shown until the frame after the one that drew it.
#include "DrawDebugHelpers.h"
#include "EngineTestWorld.h"

#include "CoreGlobals.h"

#include <gtest/gtest.h>

TEST_F(FEngineWorldTest, DebugDrawingsShowUntilALaterFrameDrawsOrEndsAndPersistentOnesUntilFlushed)
{
	EXPECT_TRUE(GetShownDebugDrawings(World).Lines.IsEmpty());
	DrawDebugLine(World, FVector::ZeroVector, FVector(100.f, 0.f, 0.f), FColor::Red);
	DrawDebugLine(World, FVector::ZeroVector, FVector(0.f, 100.f, 0.f), FColor::Green, true);
	DrawDebugSphere(World, FVector(5.f, 0.f, 0.f), 20.f, 8, FColor::Blue);
	DrawDebugString(World, FVector(0.f, 0.f, 50.f), TEXT("Melee Active"));
	// Drawing without a world is accepted and leaves no record: two lines are counted below, not
	// three.
	DrawDebugLine(nullptr, FVector::ZeroVector, FVector::OneVector, FColor::Red);
	// Shown is a copy of the record, so it has to be fetched again after each change.
	FDebugDrawRecord Shown = GetShownDebugDrawings(World);
	ASSERT_EQ(Shown.Lines.Num(), 2);
	EXPECT_EQ(Shown.Lines[0].End, FVector(100.f, 0.f, 0.f));
	ASSERT_EQ(Shown.Spheres.Num(), 1);
	EXPECT_EQ(Shown.Spheres[0].Radius, 20.f);
	ASSERT_EQ(Shown.Strings.Num(), 1);
	EXPECT_EQ(Shown.Strings[0].Text, TEXT("Melee Active"));

	++GFrameNumber;
	EXPECT_EQ(GetShownDebugDrawings(World).Lines.Num(), 2) << "the frame that just ended is still on screen";
	DrawDebugLine(World, FVector::ZeroVector, FVector(1.f, 0.f, 0.f), FColor::Red);
	Shown = GetShownDebugDrawings(World);
	// The two are the persistent green line, kept at index 0, and the new red one at index 1.
	ASSERT_EQ(Shown.Lines.Num(), 2) << "the new frame's first drawing replaces the old frame's";
	EXPECT_EQ(Shown.Lines[1].End, FVector(1.f, 0.f, 0.f));
	EXPECT_TRUE(Shown.Spheres.IsEmpty());
	EXPECT_TRUE(Shown.Strings.IsEmpty());

	// Moves on by two so that a whole frame without drawings lies in between; a step of one would
	// still show the last drawn frame, as above.
	GFrameNumber += 2;
	Shown = GetShownDebugDrawings(World);
	ASSERT_EQ(Shown.Lines.Num(), 1) << "a frame that drew nothing clears the screen but the persistent line";
	EXPECT_TRUE(Shown.Lines[0].bPersistent);
	FlushPersistentDebugLines(World);
	EXPECT_TRUE(GetShownDebugDrawings(World).Lines.IsEmpty());
}
