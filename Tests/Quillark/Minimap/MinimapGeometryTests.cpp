// The room meshes: built on a worker when a biome runs and announced on the game thread, one
// section a drawn room, vertices sorted by the biome and colour rules, bad triangles dropped
// whole, and the bounds of all and of the revealed rooms.
#include "Async/GameThreadTasks.h"
#include "Game/Biomes/BiomeTypes.h"
#include "MinimapMesh.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// Each test makes a small map, runs a biome on it, waits for the worker's geometry and then
	// reads the painter's floor and outline meshes. That order is needed: until the wait returns,
	// the finished meshes have not been announced. MakeOneRoom feeds exact vertex and index lists
	// to the sorting rules, and the tests about sections and bounds use several rooms.
	class FMinimapGeometryTest : public FMinimapWorldTest
	{
	protected:
		// One room whose triangles are given by hand: vertex k at (k * 100, 0, 0) with colour k.
		void MakeOneRoom(const TArray<FLinearColor>& Colors, const TArray<int32>& Indices, int32 Positions = -1)
		{
			FMinimapTestRoom Spec = Room(TEXT("Hand"));
			// The room takes the mesh filled in below instead of the standard floor and band.
			Spec.bOwnMesh = true;
			// A negative Positions means one position for each colour. A larger number, such as 4
			// with three colours, leaves the last vertex without a colour.
			const int32 Count = Positions < 0 ? Colors.Num() : Positions;
			for (int32 K = 0; K < Count; ++K)
			{
				// Odd vertices sit at Y = 100, so three neighbours never lie on one line: 0, 1, 2
				// are at (0, 0), (100, 100), (200, 0).
				Spec.Mesh.Pos.Add(FVector(K * 100.f, (K % 2) * 100.f, 0.f));
				Spec.Mesh.Normal.Add(FVector(0.f, 0.f, 1.f));
			}
			Spec.Mesh.Color = Colors;
			Spec.Mesh.Indices = Indices;
			MakeMap({Spec});
		}

		int32 Triangles(const FMinimapMesh& Mesh, int32 Section) const
		{
			// A room without a section gives -1, which keeps it apart from a section that has no
			// triangles and gives 0.
			const FMinimapMeshSectionGeometry* Geometry = Mesh.GetSectionGeometry(Section);
			return Geometry != nullptr ? Geometry->Indices.Num() / 3 : -1;
		}
	};

	// Alpha decides in which biomes a vertex is kept. The default passes in the biome that Run()
	// uses when given none, so tests of other rules need not mind it.
	FLinearColor Floor(float A = 0.75f) { return FLinearColor(1.f, 1.f, 1.f, A); }
	// It differs from Floor in green alone, which is low enough here to make the vertex an outline
	// one.
	FLinearColor Edge(float A = 0.75f) { return FLinearColor(1.f, 0.05f, 1.f, A); }
}

TEST_F(FMinimapGeometryTest, ARunningBiomeBuildsOneSectionARoomOnAWorkerAndAnnouncesItOnce)
{
	MakeRooms(6);
	Run();
	EXPECT_TRUE(Painter->IsGeneratingGeometry()) << "the job is under way when Running returns";
	EXPECT_TRUE(Painter->AreMeshesRegenerated());
	// The test itself holds the game thread here, so the count is 0 even if the worker has already
	// finished.
	EXPECT_EQ(Recorder->Count(TEXT("Generated")), 0) << "announced on the game thread, never from the job";
	ASSERT_TRUE(WaitForGeometry());
	// Comparing the whole list checks the order as well as that neither event came twice.
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("Generated"), TEXT("Updated")}));
	ASSERT_EQ(Painter->GetFloorMesh().GetNumSections(), 6);
	ASSERT_EQ(Painter->GetOutlineMesh().GetNumSections(), 6);
	for (int32 Room = 0; Room < 6; ++Room)
	{
		EXPECT_EQ(Painter->GetRoomSection(Room), Room);
		EXPECT_EQ(Triangles(Painter->GetFloorMesh(), Room), 2);
		EXPECT_EQ(Triangles(Painter->GetOutlineMesh(), Room), 8);
		// Rooms not yet found have sections too; they are only kept invisible.
		EXPECT_FALSE(Painter->GetFloorMesh().IsSectionVisible(Room)) << "no room found yet";
	}
	// Four floor corners and eight band corners, each stored once in its list.
	EXPECT_EQ(Painter->GetFloorMesh().GetSectionGeometry(0)->Positions.Num(), 4);
	// Eight triangles have 24 corners, so a count of 8 shows that neighbouring triangles share
	// their vertices.
	EXPECT_EQ(Painter->GetOutlineMesh().GetSectionGeometry(0)->Positions.Num(), 8);
}

TEST_F(FMinimapGeometryTest, ASecondRebuildWaitsForTheFirstAndEachJobIsAnnounced)
{
	MakeRooms(6);
	Run();
	// Called while the first job is still open; it returns only after that job has been announced,
	// so the list below holds exactly one pair of events.
	Painter->RebuildMinimapGeometry();
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("Generated"), TEXT("Updated")})) << "the first job was announced before the second began";
	ASSERT_TRUE(WaitForGeometry());
	EXPECT_EQ(Recorder->Count(TEXT("Generated")), 2);
	// Sections appended to the first job's would make 12.
	EXPECT_EQ(Painter->GetFloorMesh().GetNumSections(), 6) << "the second job started from empty meshes";
}

TEST_F(FMinimapGeometryTest, VerticesAreKeptByTheBiomeTheirAlphaNames)
{
	struct FCase
	{
		float A;
		EBiome Biome;
		bool bKept;
	};
	// Alpha 0.5 is kept in AlienForest but not in Swamp, and 0.95 the other way round. The later
	// rows show that these are narrow ranges and not thresholds: Swamp keeps both 0.4 and 0.6, and
	// Citadel drops 0.95 but keeps 0.9.
	const FCase Cases[] = {
		{0.5f, EBiome::AlienForest, true}, {0.5f, EBiome::CrimsonDesert, true}, {0.5f, EBiome::Swamp, false}, {0.5f, EBiome::IceComplex, false},
		{0.95f, EBiome::Swamp, true}, {0.95f, EBiome::IceComplex, true}, {0.95f, EBiome::AlienForest, false}, {0.95f, EBiome::Citadel, false},
		{0.6f, EBiome::Swamp, true}, {0.6f, EBiome::AlienForest, true}, {0.9f, EBiome::Citadel, true}, {0.9f, EBiome::CrimsonDesert, true},
		{0.4f, EBiome::Swamp, true},
	};
	for (const FCase& Case : Cases)
	{
		MakeOneRoom({Floor(Case.A), Floor(Case.A), Floor(Case.A)}, {0, 1, 2});
		Run(Case.Biome);
		ASSERT_TRUE(WaitForGeometry());
		// A dropped triangle gives 0, not -1: a room with vertices keeps its section even when
		// none of them passes.
		EXPECT_EQ(Triangles(Painter->GetFloorMesh(), 0), Case.bKept ? 1 : 0) << "A " << Case.A << " biome " << static_cast<int32>(Case.Biome);
	}
}

TEST_F(FMinimapGeometryTest, AnOutlineTriangleNeedsEveryCornerBelowTheGreenLimitAndStaysOutOfTheBounds)
{
	// Triangle 0: all outline; triangle 1: one floor corner, so it is floor.
	MakeOneRoom({Edge(), Edge(), Edge(), Edge(), Floor()}, {0, 1, 2, 1, 3, 4});
	Run();
	ASSERT_TRUE(WaitForGeometry());
	EXPECT_EQ(Triangles(Painter->GetOutlineMesh(), 0), 1);
	EXPECT_EQ(Triangles(Painter->GetFloorMesh(), 0), 1);

	MakeOneRoom({Edge(), Edge(), Edge()}, {0, 1, 2});
	Run();
	ASSERT_TRUE(WaitForGeometry());
	// Only floor vertices count for the bounds. The outline triangle alone therefore leaves them
	// empty instead of stretching them to its corners.
	EXPECT_EQ(Painter->RoomBounds.BoxExtent, FVector::ZeroVector) << "no floor vertex";
	EXPECT_EQ(Painter->RoomBounds.SphereRadius, 0.f);
	EXPECT_TRUE(Painter->RoomBounds.Origin.Equals(Painter->MinimapAttachmentComponent->GetComponentLocation(), 1e-2f)) << "at the attachment";
}

TEST_F(FMinimapGeometryTest, ABadIndexDropsItsTriangleOnlyAndATrailingPairIsNoTriangle)
{
	// Five vertices; the second triangle names vertex 9, which does not exist, the fourth names
	// -1; two indices trail.
	MakeOneRoom({Floor(), Floor(), Floor(), Floor(), Floor()}, {0, 1, 2, 1, 9, 3, 2, 3, 4, 0, -1, 4, 1, 2, 3, 0, 4});
	Run();
	ASSERT_TRUE(WaitForGeometry());
	const FMinimapMeshSectionGeometry* Geometry = Painter->GetFloorMesh().GetSectionGeometry(0);
	ASSERT_NE(Geometry, nullptr);
	ASSERT_EQ(Geometry->Indices.Num(), 9) << "triangles 1, 3 and 5 stay whole";
	// The source vertices of the kept triangles, in their first order. The 17 indices are (0, 1,
	// 2), (1, 9, 3), (2, 3, 4), (0, -1, 4), (1, 2, 3) and the loose pair 0, 4.
	const int32 Expected[] = {0, 1, 2, 2, 3, 4, 1, 2, 3};
	for (int32 Index = 0; Index < 9; ++Index)
	{
		const FVector Source(Expected[Index] * 100.f, (Expected[Index] % 2) * 100.f, 0.f);
		// Corners are compared by position, because the section numbers its vertices anew and the
		// test does not fix that order.
		EXPECT_TRUE(Geometry->Positions[Geometry->Indices[Index]].Equals(Painter->MapWorldToMinimap3d(Source), 1e-4f)) << "corner " << Index;
	}
	EXPECT_EQ(Geometry->Positions.Num(), 5) << "each source vertex once";
}

TEST_F(FMinimapGeometryTest, AVertexMissingFromOneListDropsItsTriangles)
{
	// Four positions but only three colours: vertex 3 is outside the lists.
	MakeOneRoom({Floor(), Floor(), Floor()}, {0, 1, 2, 1, 2, 3}, 4);
	Run();
	ASSERT_TRUE(WaitForGeometry());
	// Triangle (0, 1, 2) stays; (1, 2, 3) goes, since vertex 3 has a position and a normal but no
	// colour.
	EXPECT_EQ(Triangles(Painter->GetFloorMesh(), 0), 1);
}

TEST_F(FMinimapGeometryTest, ExcludedAndEmptyRoomsGetNoSection)
{
	TArray<FMinimapTestRoom> Rooms = {Room(TEXT("A")), Room(TEXT("Blocked"), TEXT("Corridor"), {TEXT("SpecialLevelBlocker")}), Room(TEXT("Ignored"), TEXT("Corridor"), {TEXT("MinimapIgnore")}),
		Room(TEXT("Empty")), Room(TEXT("B"))};
	// An own mesh that is left unfilled makes a room with no geometry at all.
	Rooms[3].bOwnMesh = true;
	MakeMap(Rooms);
	Run();
	ASSERT_TRUE(WaitForGeometry());
	EXPECT_EQ(Painter->GetFloorMesh().GetNumSections(), 2);
	EXPECT_EQ(Painter->GetRoomSection(0), 0);
	EXPECT_EQ(Painter->GetRoomSection(1), INDEX_NONE);
	EXPECT_EQ(Painter->GetRoomSection(2), INDEX_NONE);
	EXPECT_EQ(Painter->GetRoomSection(3), INDEX_NONE);
	EXPECT_EQ(Painter->GetRoomSection(4), 1) << "sections count the drawn rooms only";
	// A room without a section can still be found: it is recorded as revealed although its section
	// is INDEX_NONE.
	Painter->RevealHiddenRoom(2);
	EXPECT_TRUE(Painter->GetRevealedRooms().Contains(2)) << "revealed, with nothing to show";
}

TEST_F(FMinimapGeometryTest, RoomBoundsCoverEveryFloorAndTheVisibleBoundsTheRevealedRooms)
{
	MakeRooms(3);
	Run();
	ASSERT_TRUE(WaitForGeometry());
	const FVector Origin = Painter->MinimapAttachmentComponent->GetComponentLocation();
	// With no room revealed the visible bounds are a point at the attachment, not the box of the
	// whole map.
	const FBoxSphereBounds None = Painter->GetVisibleRoomBounds();
	EXPECT_EQ(None.BoxExtent, FVector::ZeroVector);
	EXPECT_EQ(None.SphereRadius, 0.f);
	EXPECT_TRUE(None.Origin.Equals(Origin, 1e-2f));

	// Floors of 900 around x = 0, 1200, 2400: -450 .. 2850 along X, -450 .. 450 along Y.
	const FVector Min = Painter->MapWorldToMinimap3d(FVector(-450.f, -450.f, 0.f));
	const FVector Max = Painter->MapWorldToMinimap3d(FVector(2850.f, 450.f, 0.f));
	// Mapped positions are relative to the attachment while the bounds are in world space, so the
	// attachment's location is added to the centre but not to the extent.
	EXPECT_TRUE(Painter->RoomBounds.Origin.Equals(Origin + (Min + Max) * 0.5f, 1e-3f)) << *Painter->RoomBounds.Origin.ToString();
	EXPECT_TRUE(Painter->RoomBounds.BoxExtent.Equals((Max - Min) * 0.5f, 1e-3f));
	EXPECT_NEAR(Painter->RoomBounds.SphereRadius, (Max - Min).Size() * 0.5f, 1e-3f);

	Painter->RevealHiddenRoom(1);
	const FBoxSphereBounds Visible = Painter->GetVisibleRoomBounds();
	// Room 1 is centred on x = 1200, so its floor runs from 1200 - 450 = 750 to 1200 + 450 = 1650.
	const FVector VMin = Painter->MapWorldToMinimap3d(FVector(750.f, -450.f, 0.f));
	const FVector VMax = Painter->MapWorldToMinimap3d(FVector(1650.f, 450.f, 0.f));
	EXPECT_TRUE(Visible.Origin.Equals(Origin + (VMin + VMax) * 0.5f, 1e-3f)) << *Visible.Origin.ToString();
	EXPECT_TRUE(Visible.BoxExtent.Equals((VMax - VMin) * 0.5f, 1e-3f));
}
