/*
 * Checks what a damage shape component builds from a spline and how it answers questions about it.
 * SetData turns the spline's slices into slice data, a mesh section and, on request, collision
 * boxes, and later calls read these. The fixture cuts gaps into the spline, because the places
 * where two neighbouring slices are not connected are the ones easily got wrong. The component has
 * no owner and no world, so everything is tested on its data alone. The last test needs just a
 * distance table filled by hand.
 */
#include "Damage/DamageTestTypes.h"
#include "Components/SplineComponent.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeType.h"
#include "Logging/CapturedLog.h"
#include "Materials/Material.h"
#include "PhysicsEngine/BodySetup.h"

#include <gtest/gtest.h>

namespace
{
	// Vertices that one slice adds to the mesh. The number of slices times this is the size of the
	// vertex buffer, and also the first index out of range.
	constexpr int32 SliceVertices = 2 * ADamageSpline::RingCount + 2;

	class FDamageShapeComponentTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Spline = NewObject<ADamageTestSpline>();
			// The cut has to be set before drawing, since Draw makes the slices.
			Spline->Cut(2, 0.3f, 0.f);
			Spline->Draw({FVector::ZeroVector, FVector(1000.f, 0.f, 0.f)}, false, 40.f, 10);
			Type = NewObject<UDamageTestShapeType>();
			Type->SplineInstance = Spline;
			Type->Material = NewObject<UMaterial>();
			Type->Color = FLinearColor(0.f, 0.f, 1.f, 1.f);
			Shape = NewObject<UDamageShapeComponent>();
		}

		int32 Boxes() { return Shape->GetBodySetup()->AggGeom.BoxElems.Num(); }

		ADamageTestSpline* Spline = nullptr;
		UDamageShapeType* Type = nullptr;
		UDamageShapeComponent* Shape = nullptr;
	};
}

TEST_F(FDamageShapeComponentTest, SetDataBuildsOneSliceAPointAndOneBoxAConnectedSlice)
{
	// Two segments at 0..300 and 500..800: four slices each, the last of each unconnected.
	ASSERT_EQ(Spline->Slices.Num(), 8);
	// The same component is filled twice, so the second round also shows that SetData replaces the
	// old data: still 8 slices, not 16. Collisions come last because the box checks after the loop
	// need the boxes.
	for (const bool bCollisions : {false, true})
	{
		Shape->SetData(Type, bCollisions);
		ASSERT_TRUE(Shape->HasValidData());
		ASSERT_EQ(Shape->CurSliceDataList.Num(), 8);
		// A box spans from one slice to the next. Four slices have three such links, and two
		// segments make 6.
		EXPECT_EQ(Boxes(), bCollisions ? 6 : 0);
		// Slice 3 ends the first segment. If it were active, the shape would reach across the gap
		// to slice 4.
		EXPECT_FALSE(Shape->CurSliceDataList[3].bActive);
		EXPECT_TRUE(Shape->CurSliceDataList[4].bActive);
		EXPECT_TRUE(Shape->CurSliceDataList[2].Position.Equals(Spline->Slices[2].Centre));
		const FProcMeshSection* Section = Shape->GetProcMeshSection(0);
		ASSERT_NE(Section, nullptr);
		EXPECT_EQ(Section->ProcVertexBuffer.Num(), 8 * SliceVertices);
		EXPECT_EQ(Section->ProcIndexBuffer.Num(), Spline->Triangles.Num());
	}
	EXPECT_EQ(Shape->GetColor(), FLinearColor(0.f, 0.f, 1.f, 1.f)) << "the type's colour on its own dynamic material";
	const FKBoxElem& Box = Shape->GetBodySetup()->AggGeom.BoxElems[0];
	// One box is as long as the step between two slices.
	EXPECT_NEAR(Box.X, 100.f, 0.1f);
	// About 45.25, the full width of the box and well under the tube's diameter of 80.
	EXPECT_NEAR(Box.Y, 2.f * 0.56568545f * 40.f, 1e-3f);
	Shape->SetColor(FLinearColor(1.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(Shape->GetColor(), FLinearColor(1.f, 0.f, 0.f, 1.f));
}

TEST_F(FDamageShapeComponentTest, ZScaleRaisesAndLowersTheTubeByItsRadiusWithoutStretchingIt)
{
	// The scale is set first, so that SetData builds with it.
	Shape->SetShapeScale(FVector(1.f, 1.f, 2.f));
	Shape->SetData(Type, true);
	const FProcMeshSection* Section = Shape->GetProcMeshSection(0);
	ASSERT_NE(Section, nullptr);
	const FVector Centre = Section->ProcVertexBuffer[0].Position;
	// Vertex 0 is the centre of the first slice and its ring starts at 1. The top lies 80 above
	// the centre, twice the radius of 40, and the bottom as far below.
	EXPECT_NEAR(Section->ProcVertexBuffer[1 + 12].Position.Z - Centre.Z, 80.f, 1e-2f) << "top";
	EXPECT_NEAR(Section->ProcVertexBuffer[1 + 4].Position.Z - Centre.Z, -80.f, 1e-2f) << "bottom";
	// The box follows the scale as well: twice 45.25 is about 90.5 high.
	EXPECT_NEAR(Shape->GetBodySetup()->AggGeom.BoxElems[0].Z, 2.f * 2.f * 0.56568545f * 40.f, 1e-2f);
}

TEST_F(FDamageShapeComponentTest, ATypeItCannotUseOrAnIndexListOutOfRangeLeavesNoData)
{
	Type->Material = nullptr;
	Shape->SetData(Type, true);
	EXPECT_FALSE(Shape->HasValidData()) << "no material";
	EXPECT_EQ(Shape->CurSliceDataList.Num(), 0);
	Type->Material = NewObject<UMaterial>();
	Type->SplineInstance = nullptr;
	Shape->SetData(Type, true);
	EXPECT_EQ(Shape->CurSliceDataList.Num(), 0) << "no spline";

	// The spline and the material are both valid again, so the bad index is the one thing left to
	// refuse.
	Type->SplineInstance = Spline;
	// Valid indices end one below this number, so this is the smallest one out of range.
	Spline->Triangles.Add(8 * SliceVertices);
	// Must exist before SetData to catch its message. Exactly one line is expected, and no box may
	// be left behind.
	FCapturedLog Log(TEXT("LogDamageShape"));
	Shape->SetData(Type, true);
	EXPECT_FALSE(Shape->HasValidData());
	EXPECT_EQ(Boxes(), 0);
	EXPECT_EQ(Log.CountLinesWith("names vertex"), 1);
}

TEST_F(FDamageShapeComponentTest, TheClosestPointLiesOnAnActiveSegment)
{
	Shape->SetData(Type, false);
	struct FCase
	{
		const char* Name;
		FVector Location;
		FVector Expected;
	};
	// Centres run along Y = 20 over 0..300 and 500..800; the gap 300..500 is no segment.
	const FCase Cases[] = {
		{"above a segment", FVector(150.f, 500.f, 0.f), FVector(150.f, 20.f, 0.f)},
		{"in the gap", FVector(400.f, 20.f, 0.f), FVector(300.f, 20.f, 0.f)},
		{"past the end", FVector(2000.f, 20.f, 0.f), FVector(800.f, 20.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Shape->ClosestPointToLocation(Case.Location).Equals(Case.Expected, 0.1f)) << Case.Name << " " << TCHAR_TO_UTF8(*Shape->ClosestPointToLocation(Case.Location).ToString());
	}
	// The entry is put in by hand under a null player, which serves here merely as a key: a
	// closest point, and slice 2 as the place it lies on.
	Shape->ClosestPointsToPlayers.Add(nullptr, {FVector(1.f, 2.f, 3.f), 2});
	FVector Centre;
	FVector Left;
	FVector Right;
	// Centre is the stored closest point itself. With an offset of 1.5 both side points fall on
	// slice 2.
	Shape->GetAudioPoints(nullptr, 1.5f, Centre, Left, Right);
	EXPECT_TRUE(Centre.Equals(FVector(1.f, 2.f, 3.f)));
	EXPECT_TRUE(Left.Equals(Shape->CurSliceDataList[2].Position) && Right.Equals(Left)) << "an offset of 1 or more wraps to its own slice";
}

// The distance table read backwards: keys between entries interpolate, keys past either end hold
// the end's distance, a NaN key reads as below the first entry.
TEST_F(FDamageShapeComponentTest, AnInputKeyIsTurnedIntoItsDistanceAlongTheSpline)
{
	USplineComponent* Curve = NewObject<USplineComponent>();
	FInterpCurveFloat& Table = Curve->SplineCurves.ReparamTable;
	struct FCase
	{
		TArray<TPair<float, float>> Entries;
		float Key;
		float Distance;
	};
	// Each pair is a distance and the input key reached there. Key 0.5 lies halfway between 0 and
	// 100 and gives 50; key 1.5 lies halfway between 100 and 300 and gives 200.
	const TArray<TPair<float, float>> Three = {{0.f, 0.f}, {100.f, 1.f}, {300.f, 2.f}};
	const FCase Cases[] = {
		{Three, 0.5f, 50.f},
		{Three, 1.5f, 200.f},
		{Three, 1.f, 100.f},
		{Three, 2.f, 300.f},
		{Three, 7.f, 300.f},
		{Three, -1.f, 0.f},
		{Three, NAN, 0.f},
		{{{40.f, 0.5f}}, 0.f, 40.f},
		{{{40.f, 0.5f}}, 9.f, 40.f},
		{{}, 1.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		// The table is shared by all cases, so entries of the last one must go first.
		Table.Points.Reset();
		for (const TPair<float, float>& Entry : Case.Entries)
		{
			Table.Points.Add(FInterpCurvePoint<float>(Entry.Key, Entry.Value));
		}
		EXPECT_FLOAT_EQ(Shape->SplineConvertInputKeyToDistance(Curve, Case.Key), Case.Distance) << Case.Entries.Num() << " entries, key " << Case.Key;
	}
	// Without a spline the distance is 0, the same as for an empty table.
	EXPECT_FLOAT_EQ(Shape->SplineConvertInputKeyToDistance(nullptr, 1.f), 0.f);
}
