/*
 * Draws splines from points and checks the slices, rings, trails and triangle list that come out,
 * with no world needed. Cut, where it is used, comes before Draw, since Draw lays out the slices
 * from the segments set by then. Most cases use a straight line along X, so that expected
 * positions can be worked out by hand; a ring and a hairpin cover the curved ones.
 */
#include "Components/SplineComponent.h"
#include "Damage/DamageTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	// Two rings and two cap centres, 34 with 16 ring points. A trail adds four more to each slice.
	constexpr int32 RingVertices = 2 * ADamageSpline::RingCount + 2;

	// A straight spline along +X: its right vector is +Y, so the outline is the line Y = Radius.
	ADamageTestSpline* Straight(float Length, float Radius, int32 NumSlices, float TrailLength = 0.f)
	{
		ADamageTestSpline* Spline = NewObject<ADamageTestSpline>();
		Spline->Draw({FVector::ZeroVector, FVector(Length, 0.f, 0.f)}, false, Radius, NumSlices, TrailLength);
		return Spline;
	}

	TArray<FVector> Circle(float Radius, int32 Points)
	{
		TArray<FVector> Out;
		for (int32 I = 0; I < Points; ++I)
		{
			const float Angle = 2.f * PI * I / Points;
			Out.Add(FVector(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), 0.f));
		}
		return Out;
	}
}

// The number of slices is held between 1 and 100. An open spline without segments spreads them
// from its start and puts none at its end: ten over 1000 stand at 0 to 900.
TEST(DamageSplineTest, UniformSlicesAreClampedAndSitHalfARadiusOutOnTheOutline)
{
	struct FCase
	{
		int32 NumSlices;
		int32 Expected;
	};
	for (const FCase Case : {FCase{0, 1}, FCase{-3, 1}, FCase{1, 1}, FCase{10, 10}, FCase{250, 100}})
	{
		const ADamageTestSpline* Spline = Straight(1000.f, 40.f, Case.NumSlices);
		ASSERT_EQ(Spline->Slices.Num(), Case.Expected) << Case.NumSlices;
		const float Step = 1000.f / Case.Expected;
		for (int32 I = 0; I < Spline->Slices.Num(); ++I)
		{
			const FDamageSplineSlice& Slice = Spline->Slices[I];
			EXPECT_TRUE(Slice.Centre.Equals(FVector(I * Step, 20.f, 0.f), 0.05f)) << Case.NumSlices << " slice " << I << " " << TCHAR_TO_UTF8(*Slice.Centre.ToString());
			EXPECT_TRUE(Slice.bConnected);
			EXPECT_NEAR(Slice.DistanceAlong, I * Step, 0.05f);
		}
		// Ten slices have nine spans between them, 900 in all; a single slice has none and a
		// length of 0.
		EXPECT_NEAR(Spline->TotalLength, (Case.Expected - 1) * Step, 0.1f) << "the closing span is not counted";
	}
}

TEST(DamageSplineTest, EachRingStartsOutsidePassesBelowAndHasItsTextureRowsAndTrail)
{
	const ADamageTestSpline* Spline = Straight(1000.f, 40.f, 10, 60.f);
	const FDamageSplineSlice& Slice = Spline->Slices[3];
	ASSERT_EQ(Slice.RingOffsets.Num(), 16);
	ASSERT_EQ(Slice.RingV.Num(), 16);
	for (const FVector& Offset : Slice.RingOffsets)
	{
		EXPECT_NEAR(Offset.Size(), 40.f, 1e-3f);
	}
	struct FCase
	{
		int32 Index;
		FVector Offset;
		float V;
	};
	const FCase Cases[] = {
		{0, FVector(0.f, 40.f, 0.f), 0.5f},
		{4, FVector(0.f, 0.f, -40.f), 0.f},
		{8, FVector(0.f, -40.f, 0.f), 0.5f},
		{12, FVector(0.f, 0.f, 40.f), 1.f},
		{2, FVector(0.f, 40.f * 0.70710678f, -40.f * 0.70710678f), 0.25f},
	};
	// Four indices make a quarter turn, from outside down, in, up and back. V follows the angle,
	// not the height: index 2, halfway between the side at 0.5 and the bottom at 0, has 0.25.
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Slice.RingOffsets[Case.Index].Equals(Case.Offset, 1e-2f)) << Case.Index << " " << TCHAR_TO_UTF8(*Slice.RingOffsets[Case.Index].ToString());
		EXPECT_NEAR(Slice.RingV[Case.Index], Case.V, 1e-5f) << Case.Index;
	}
	ASSERT_EQ(Slice.TrailOffsets.Num(), 2);
	// Trail offsets count in radii. This end lies inside the ring, at 0.75; the other is 60 beyond
	// a radius of 40, at 60 / 40 + 1 = 2.5.
	EXPECT_TRUE(Slice.TrailOffsets[0].Equals(FVector(0.f, 0.75f, 0.f), 1e-4f));
	EXPECT_TRUE(Slice.TrailOffsets[1].Equals(FVector(0.f, 60.f / 40.f + 1.f, 0.f), 1e-4f));
}

TEST(DamageSplineTest, TheIndexListCapsAndJoinsEachSliceAndItsTrail)
{
	for (const float TrailLength : {0.f, 30.f})
	{
		const ADamageTestSpline* Spline = Straight(1000.f, 40.f, 5, TrailLength);
		const int32 PerSlice = RingVertices + (TrailLength > 0.f ? 4 : 0);
		const int32 Vertices = Spline->Slices.Num() * PerSlice;
		// 16 triangles for the start cap, 32 for the sides, 16 for the end cap and 2 for a trail.
		// In the list the sides therefore begin at 48, the end cap at 144 and the trail, or else
		// the next slice, at 192.
		ASSERT_EQ(Spline->Triangles.Num(), Spline->Slices.Num() * (64 + (TrailLength > 0.f ? 2 : 0)) * 3) << TrailLength;
		for (const int32 Index : Spline->Triangles)
		{
			ASSERT_TRUE(Index >= 0 && Index < Vertices) << Index;
		}
		EXPECT_EQ(Spline->Slices[0].TrailOffsets.Num(), TrailLength > 0.f ? 2 : 0);
		// The first cap fans from the centre; the first side quad splits along its diagonal 1-3.
		const TArray<int32>& T = Spline->Triangles;
		EXPECT_EQ((TArray<int32>{T[0], T[1], T[2]}), (TArray<int32>{0, 2, 1}));
		EXPECT_EQ((TArray<int32>{T[48], T[49], T[50], T[51], T[52], T[53]}), (TArray<int32>{1, 2, 18, 2, 19, 18}));
		EXPECT_EQ((TArray<int32>{T[144], T[145], T[146]}), (TArray<int32>{17, 18, 19}));
		// The second slice's vertices follow the first's.
		EXPECT_EQ(T[PerSlice == RingVertices ? 192 : 198], PerSlice);
		if (TrailLength > 0.f)
		{
			// The trail's four vertices follow the slice's 34 and form one quad, so the next
			// slice's triangles begin six entries later, at 198.
			EXPECT_EQ((TArray<int32>{T[192], T[193], T[194], T[195], T[196], T[197]}), (TArray<int32>{34, 36, 35, 36, 37, 35}));
		}
	}
}

TEST(DamageSplineTest, SegmentsCutTheSplineAtTheirEnds)
{
	struct FCase
	{
		const char* Name;
		int32 NumSegments;
		float SegmentLength;
		float Space;
		TArray<float> Distances;
		TArray<bool> Ends;
	};
	// 1000 long, ten slices: a spacing of 100.
	const FCase Cases[] = {
		{"shared gap", 2, 0.25f, 0.f, {0.f, 100.f, 200.f, 250.f, 500.f, 600.f, 700.f, 750.f}, {false, false, false, true, false, false, false, true}},
		{"given gap", 2, 0.15f, 0.1f, {0.f, 100.f, 150.f, 250.f, 350.f, 400.f}, {false, false, true, false, false, true}},
		// The last segment runs past the spline's end, its points held there.
		{"negative gap overlaps", 2, 0.6f, 0.f, {0.f, 100.f, 200.f, 300.f, 400.f, 500.f, 600.f, 500.f, 600.f, 700.f, 800.f, 900.f, 1000.f, 1000.f},
			{false, false, false, false, false, false, true, false, false, false, false, false, false, true}},
		{"shorter than a step", 3, 0.05f, 0.f, {0.f, 50.f, 333.33f, 383.33f, 666.67f, 716.67f}, {false, true, false, true, false, true}},
	};
	// Lengths and gaps are fractions of the spline. In the first row two segments of 250 leave
	// 500, shared as two gaps of 250, so the second starts at 500. In the second row the gap is
	// 100 and the second starts at 150 + 100 = 250. Each segment gets a slice every 100 and one
	// more, unconnected, at its end.
	for (const FCase& Case : Cases)
	{
		ADamageTestSpline* Spline = NewObject<ADamageTestSpline>();
		Spline->Cut(Case.NumSegments, Case.SegmentLength, Case.Space);
		Spline->Draw({FVector::ZeroVector, FVector(1000.f, 0.f, 0.f)}, false, 40.f, 10);
		ASSERT_EQ(Spline->Slices.Num(), Case.Distances.Num()) << Case.Name;
		for (int32 I = 0; I < Case.Distances.Num(); ++I)
		{
			EXPECT_NEAR(Spline->Slices[I].Centre.X, Case.Distances[I], 0.1f) << Case.Name << " slice " << I;
			EXPECT_EQ(Spline->Slices[I].bConnected, !Case.Ends[I]) << Case.Name << " slice " << I;
		}
	}
}

TEST(DamageSplineTest, ARingKeepsOneSlicePerPointAndABendTrimsItsOutline)
{
	ADamageTestSpline* Ring = NewObject<ADamageTestSpline>();
	Ring->Draw(Circle(300.f, 8), true, 40.f, 32);
	ASSERT_EQ(Ring->Slices.Num(), 32);
	EXPECT_TRUE(Ring->IsClosedLoop());
	for (const FDamageSplineSlice& Slice : Ring->Slices)
	{
		// The right vector of a counter-clockwise ring points inwards.
		EXPECT_NEAR(Slice.Centre.Size2D(), 280.f, 3.f) << TCHAR_TO_UTF8(*Slice.Centre.ToString());
	}
	// 32 slices on a circle of radius 280 have 31 counted spans, about 1704 long; the one that
	// closes the loop is left out.
	EXPECT_NEAR(Ring->TotalLength, 2.f * PI * 280.f * 31.f / 32.f, 15.f);

	// A hairpin turning towards its right side: the outline inside the bend crosses itself; the
	// slices stay one per point, each still a full ring of finite offsets.
	ADamageTestSpline* Hairpin = NewObject<ADamageTestSpline>();
	// The way back runs at most 60 from the way out, while the outline sits 50 to the right of
	// each, so the two outlines overlap between them.
	Hairpin->Draw({FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), FVector(0.f, 60.f, 0.f)}, false, 100.f, 40);
	ASSERT_EQ(Hairpin->Slices.Num(), 40);
	for (const FDamageSplineSlice& Slice : Hairpin->Slices)
	{
		ASSERT_FALSE(Slice.Centre.ContainsNaN());
		ASSERT_EQ(Slice.RingOffsets.Num(), 16);
	}
}
