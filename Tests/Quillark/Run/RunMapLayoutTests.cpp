// The run picture's layout: a room's label stays inside its outline, pickups at one place share
// a counted mark, and a path that went nowhere is told apart.
#include "CoreMinimal.h"
#include "Game/Debug/RunMapLayout.h"

#include <gtest/gtest.h>

namespace
{
	// The label's block as the picture lays it out, by the same measures (0.62 of the size a
	// glyph, 1.2 a line, 2 pixels of margin a side).
	bool FitsInside(const RunMapLayout::FLabelFit& Fit, const FString& Index, const FString& Name, double Width, double Height)
	{
		// The index and the name stand on separate lines, so the longer of them sets the width.
		// Without the name there is one line.
		const int32 Characters = Fit.bWithName ? FMath::Max(Index.Len(), Name.Len()) : Index.Len();
		const int32 Lines = Fit.bWithName ? 2 : 1;
		// The 4 pixels are the margins of both sides. The small allowance covers rounding where
		// the label fills its room exactly, as 18 glyphs at 74 / (0.62 * 18) fill 74 pixels.
		return Characters * 0.62 * Fit.FontSize <= Width - 4.0 + 1e-9 && Lines * 1.2 * Fit.FontSize <= Height - 4.0 + 1e-9;
	}
}

TEST(RunMapLayout, ARoomLabelShrinksToItsOutlineAndDropsTheNameBeforeTheIndex)
{
	struct FCase
	{
		const TCHAR* What;
		const TCHAR* Index;
		const TCHAR* Name;
		double Width;
		double Height;
		bool bWithName;
		double FontSize;
	};
	// The font is capped at 9 and not used below 4. In the 30-pixel room a 19-glyph name would get
	// 26 / (0.62 * 19), about 2.2, so the index stands alone; in the 8-pixel room even two glyphs
	// get only 4 / 1.24, about 3.2, so the size is 0.
	const FCase Cases[] = {
		{TEXT("a hall: the largest font"), TEXT("2"), TEXT("Hall_Large"), 198.0, 198.0, true, 9.0},
		{TEXT("a long name in a small room shrinks"), TEXT("1"), TEXT("Adapter_SmallLarge"), 78.0, 78.0, true, 74.0 / (0.62 * 18)},
		{TEXT("a flat room: the height decides"), TEXT("5"), TEXT("Corridor"), 300.0, 16.0, true, 12.0 / 2.4},
		{TEXT("the name would be too small: the index alone"), TEXT("12"), TEXT("Adapter_MediumSmall"), 30.0, 30.0, false, 9.0},
		{TEXT("no name"), TEXT("7"), TEXT(""), 58.0, 58.0, false, 9.0},
		{TEXT("not even the index fits"), TEXT("11"), TEXT("Junction_Small"), 8.0, 8.0, false, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		const RunMapLayout::FLabelFit Fit = RunMapLayout::FitRoomLabel(Case.Index, Case.Name, Case.Width, Case.Height);
		EXPECT_EQ(Fit.bWithName, Case.bWithName) << Case.What;
		EXPECT_NEAR(Fit.FontSize, Case.FontSize, 1e-6) << Case.What;
		// A size of 0 stands for no label at all, so the fit and the smallest size are asked only
		// of the others.
		if (Fit.FontSize > 0.0)
		{
			EXPECT_TRUE(FitsInside(Fit, Case.Index, Case.Name, Case.Width, Case.Height)) << Case.What;
			EXPECT_GE(Fit.FontSize, 4.0) << Case.What;
		}
	}
}

TEST(RunMapLayout, PickupsWithinTheRadiusShareTheFirstOnesMark)
{
	// The fifth pickup is 51 from the second but 151 from the first. It gets its own mark because
	// distance is measured to the pickup that began a mark, not to those that joined it.
	const TArray<FVector> Collected = {FVector(0.f, 0.f, 0.f), FVector(100.f, 0.f, 500.f), FVector(1000.f, 0.f, 0.f), FVector(0.f, 149.f, 0.f),
		FVector(151.f, 0.f, 0.f), FVector(1000.f, 50.f, 0.f)};
	const TArray<RunMapLayout::FPickupMark> Marks = RunMapLayout::GroupPickups(Collected, 150.0);
	ASSERT_EQ(Marks.Num(), 3);
	EXPECT_EQ(Marks[0].Location, FVector::ZeroVector);
	EXPECT_EQ(Marks[0].Count, 3) << "the height apart counts for nothing";
	EXPECT_EQ(Marks[1].Location, FVector(1000.f, 0.f, 0.f));
	EXPECT_EQ(Marks[1].Count, 2);
	EXPECT_EQ(Marks[2].Location, FVector(151.f, 0.f, 0.f)) << "just past the radius: a mark of its own";
	EXPECT_EQ(Marks[2].Count, 1);
	EXPECT_TRUE(RunMapLayout::GroupPickups({}, 150.0).IsEmpty());
}

TEST(RunMapLayout, APathThatNeverLeftItsStartStoodStill)
{
	EXPECT_TRUE(RunMapLayout::StoodStill({}, 50.0));
	EXPECT_TRUE(RunMapLayout::StoodStill({FVector(10.f, 10.f, 0.f)}, 50.0));
	// Both later points are exactly 50 from the start on the ground, so the limit itself still
	// counts as still. They are about 89 from each other, which does not matter.
	EXPECT_TRUE(RunMapLayout::StoodStill({FVector(0.f, 0.f, 0.f), FVector(30.f, 40.f, 300.f), FVector(-50.f, 0.f, 0.f)}, 50.0)) << "a fall is no walk";
	// No single step is longer than 31, but the last point is 51 from the start.
	EXPECT_FALSE(RunMapLayout::StoodStill({FVector(0.f, 0.f, 0.f), FVector(20.f, 0.f, 0.f), FVector(51.f, 0.f, 0.f)}, 50.0));
}
