/*
 * Tests the map view that answers which room holds a position, an actor or a level, along with the
 * mesh test beneath it. A room's triangles decide whether a point is inside by counting crossings
 * of a ray; a grid over X and Y narrows down which rooms to ask. The fixture fills the map data
 * directly with box rooms, so RebuildSpatialStructures has to run after rooms are added and before
 * positions are looked up. Lookups by name, door, locator or closest box work in these tests
 * without that step.
 */
#include "CoreMinimal.h"
#include "Collision/CollisionMesh.h"
#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "World/StreamedTestLevel.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/MeshCollision.h"
#include "GameFramework/Actor.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/TranslationMatrix.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include "Math/RandomStream.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
	FMeshCollision BoxCollision(const FBox& Box)
	{
		// The box and the triangles come from the same FBox and must agree, since IsPointInside
		// can consult both.
		FMeshCollision Collision;
		Collision.AABB = Box;
		Collision.Tris = FCollisionMesh::BoxTriangles(Box);
		return Collision;
	}

	// A map view over rooms given as boxes; each room is the hollow box's surface unless it is
	// added box-only.
	class FMapIngameTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The strong pointer keeps the view alive through garbage collection, as no other
			// object refers to it.
			View.Reset(NewObject<ULevelGenMapIngame>(GetTransientPackage()));
			View->MapData = NewObject<ULevelGenMap>(View.Get());
		}

		// Puts a room straight into the map data and returns its index, counted from 0 in the
		// order of the calls. The grid is not rebuilt here. Without bWithMesh the room keeps its
		// bounding box but loses its triangles.
		int32 AddRoom(const FBox& Box, const TCHAR* Name = TEXT("Room"), bool bWithMesh = true)
		{
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(View->MapData);
			Info->RoomName = Name;
			FLevelGenMapRoomInstance& Room = View->MapData->Rooms.AddDefaulted_GetRef();
			Room.Room = Info;
			Room.Collision = BoxCollision(Box);
			if (!bWithMesh)
			{
				Room.Collision.Tris.Reset();
			}
			return View->MapData->Rooms.Num() - 1;
		}

		TArray<int32> Cell(int32 X, int32 Y) const
		{
			const FLevelGenRoomBoundsTree& Tree = View->GetBoundsTree();
			// Cells are stored row by row along X: in a grid four cells wide, cell (1, 1) is
			// element 5. The caller must pass a cell inside the grid, as no range is checked here.
			return Tree.Cells[X + Y * Tree.NumCellsX].RoomIndices;
		}

		TStrongObjectPtr<ULevelGenMapIngame> View;
	};
}

TEST(MeshCollisionTest, APointIsInsideWhenTheRayAlongXCrossesTheSurfaceAnOddNumberOfTimes)
{
	const FMeshCollision Box = BoxCollision(FBox(FVector(-500.f), FVector(500.f)));
	struct FCase
	{
		const char* Name;
		FVector Point;
		bool bSkipBoundsCheck;
		bool bInside;
	};
	// The ray runs towards positive X. From x = 600 it crosses nothing, from -600 it crosses both
	// faces, and both counts are even, so both points are outside; from the centre it crosses one
	// face. A hit on an edge shared by two triangles has to count once, or the centre would come
	// out as outside. Rows with the bounds check skipped test the triangles alone.
	const FCase Cases[] = {
		// The ray from the centre meets the far face on the diagonal its two triangles share.
		{"centre", FVector::ZeroVector, true, true},
		{"centre, box checked", FVector::ZeroVector, false, true},
		{"off centre, on that shared diagonal", FVector(0.f, 200.f, 200.f), true, true},
		{"off the diagonals", FVector(0.f, 100.f, -300.f), true, true},
		{"near a corner", FVector(499.f, -499.f, 499.f), true, true},
		{"beyond the far face", FVector(600.f, 0.f, 0.f), true, false},
		{"before the near face", FVector(-600.f, 0.f, 0.f), true, false},
		{"beside the box", FVector(0.f, 600.f, 0.f), true, false},
		{"above the box", FVector(0.f, 0.f, 600.f), true, false},
		// The strict box check refuses a point on a face whatever the triangles say.
		{"on the near face, box checked", FVector(-500.f, 0.f, 0.f), false, false},
		{"on a side face, box checked", FVector(0.f, 0.f, 500.f), false, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Box.IsPointInside(Case.Point, Case.bSkipBoundsCheck), Case.bInside) << Case.Name;
	}
}

TEST(MeshCollisionTest, MovingAndScalingTakeTheBoxAndEveryVertexAlong)
{
	FMeshCollision Box = BoxCollision(FBox(FVector(-500.f), FVector(500.f)));
	// Scaling is about the origin, so the order matters: -500 to 500 becomes -1000 to 1000, then
	// 2000 to 4000. Moving first would give 5000 to 7000.
	Box.Scale(FVector(2.f, 1.f, 1.f));
	Box.Translate(FVector(3000.f, 0.f, 0.f));
	EXPECT_EQ(Box.AABB.Min, FVector(2000.f, -500.f, -500.f));
	EXPECT_EQ(Box.AABB.Max, FVector(4000.f, 500.f, 500.f));
	// An unscaled mesh would end at 3500, so this point is inside only if the vertices were
	// stretched along with the box.
	EXPECT_TRUE(Box.IsPointInside(FVector(3900.f, 0.f, 0.f), false));
	// With the bounds check skipped the moved triangles must answer by themselves: the ray from
	// the origin crosses the faces at 2000 and 4000, an even count.
	EXPECT_FALSE(Box.IsPointInside(FVector::ZeroVector, true));

	// Scaling keeps an invalid box invalid; moving makes it valid.
	FMeshCollision Empty;
	Empty.Scale(FVector(2.f));
	EXPECT_FALSE(Empty.AABB.IsValid);
	Empty.Translate(FVector(1.f));
	EXPECT_TRUE(Empty.AABB.IsValid);
}

TEST(MeshCollisionTest, NoTrianglesEdgeOnTrianglesAndATrailingPartialTriangleHoldNothing)
{
	FMeshCollision Empty;
	Empty.AABB = FBox(FVector(-500.f), FVector(500.f));
	// The point passes the bounds check, but no triangles means no crossings, and zero is even.
	EXPECT_FALSE(Empty.IsPointInside(FVector::ZeroVector, false));

	// A wall parallel to the ray is never crossed.
	FMeshCollision EdgeOn;
	EdgeOn.Tris = {FVector(100.f, -100.f, 0.f), FVector(200.f, 100.f, 0.f), FVector(300.f, 0.f, 0.f)};
	EXPECT_FALSE(EdgeOn.IsPointInside(FVector::ZeroVector, true));

	// One wall ahead is one crossing; two dangling vertices after it change nothing.
	FMeshCollision Wall;
	Wall.Tris = {FVector(100.f, -100.f, -100.f), FVector(100.f, 100.f, -100.f), FVector(100.f, 0.f, 100.f), FVector(100.f, -100.f, -100.f), FVector(100.f, 100.f, 100.f)};
	EXPECT_TRUE(Wall.IsPointInside(FVector::ZeroVector, true));
	// From x = 150 the wall at x = 100 lies behind the start of the ray, so it is not counted.
	EXPECT_FALSE(Wall.IsPointInside(FVector(150.f, 0.f, 0.f), true));
}

TEST_F(FMapIngameTest, TheGridCoversTheRoomsWithBorderRoomsInBothCells)
{
	AddRoom(FBox(FVector(0.f, 0.f, 0.f), FVector(1000.f, 1000.f, 300.f)));
	AddRoom(FBox(FVector(1200.f, 0.f, 0.f), FVector(2500.f, 400.f, 300.f)));
	View->RebuildSpatialStructures();
	const FLevelGenRoomBoundsTree& Tree = View->GetBoundsTree();
	EXPECT_EQ(Tree.NumCellsX, 4);
	EXPECT_EQ(Tree.NumCellsY, 2);
	EXPECT_EQ(Tree.Origin, FVector::ZeroVector);
	// Room 0 ends on the border at 1000 on both axes.
	EXPECT_EQ(Cell(0, 0), TArray<int32>({0}));
	// Room 1 starts at 1200, beyond the border, while room 0 only touches it; both are listed, in
	// index order.
	EXPECT_EQ(Cell(1, 0), TArray<int32>({0, 1}));
	EXPECT_EQ(Cell(0, 1), TArray<int32>({0}));
	// Room 1 ends at Y 400 and is still listed in the second row. A cell therefore names
	// candidates, and a room's collision has to settle whether it holds a point.
	EXPECT_EQ(Cell(1, 1), TArray<int32>({0, 1}));
	EXPECT_EQ(Cell(3, 0), TArray<int32>({1}));
}

TEST_F(FMapIngameTest, OverlappingRoomsAnswerThePreferredRoomThatHoldsThePointElseTheLowerIndex)
{
	const int32 Hall = AddRoom(FBox(FVector(0.f), FVector(1000.f)), TEXT("Hall"));
	const int32 Cellar = AddRoom(FBox(FVector(800.f, 0.f, 0.f), FVector(1800.f, 1000.f, 1000.f)), TEXT("Cellar"));
	AddRoom(FBox(FVector(3000.f, 0.f, 0.f), FVector(4000.f, 1000.f, 1000.f)), TEXT("BoxOnly"), false);
	View->RebuildSpatialStructures();
	// Hall reaches from 0 to 1000 and Cellar from 800 to 1800, so x = 900 lies in both and x = 200
	// in Hall alone.
	const FVector Both(900.f, 500.f, 500.f);
	const FVector HallOnly(200.f, 500.f, 500.f);
	struct FCase
	{
		const char* Name;
		FVector Position;
		int32 Preferred;
		int32 Expected;
	};
	// The preferred index is a hint: it wins only when that room exists and holds the point, and
	// -1 means no preference. The grid knows no height, so the point at Z 1500 falls in a cell but
	// is rejected by the rooms. NaN and 3e38 have no usable cell index, since converting such
	// floats to an integer is undefined in C++.
	const FCase Cases[] = {
		{"overlap, no preference", Both, -1, Hall},
		{"overlap, prefers the cellar", Both, Cellar, Cellar},
		{"overlap, prefers the hall", Both, Hall, Hall},
		{"preferred room does not hold it", HallOnly, Cellar, Hall},
		{"preferred index outside the map", HallOnly, 99, Hall},
		{"only the cellar", FVector(1500.f, 500.f, 500.f), Hall, Cellar},
		{"in a grid cell, in no room", FVector(900.f, 500.f, 1500.f), -1, -1},
		// A room without triangles never holds a position.
		{"inside a box-only room", FVector(3500.f, 500.f, 500.f), 2, -1},
		{"outside the grid", FVector(-500.f, 500.f, 500.f), -1, -1},
		{"not a number", FVector(std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f), -1, -1},
		{"far away", FVector(3e38f, 3e38f, 0.f), -1, -1},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(View->GetPositionRoomIndex(Case.Position, Case.Preferred), Case.Expected) << Case.Name;
	}
	// The plural lookup returns every room holding the point in ascending index order, and it
	// takes no preference.
	EXPECT_EQ(View->GetPositionRoomIndexes(Both), TArray<int32>({Hall, Cellar}));
	EXPECT_EQ(View->GetPositionRoomIndexes(HallOnly), TArray<int32>({Hall}));
	EXPECT_TRUE(View->GetPositionRoomIndexes(FVector(-500.f, 0.f, 0.f)).IsEmpty());
}

// A room of many triangles is tested through its grid of triangles: the answers must be those of
// the whole mesh, at cell borders and vertices too. The room is a box whose triangles are each cut
// into four, twice (192 triangles), rotated so that its walls lean across the grid's cells.
TEST_F(FMapIngameTest, AManyTriangleRoomAnswersAsItsWholeMeshDoes)
{
	const int32 Room = AddRoom(FBox(FVector(0.f), FVector(1000.f)));
	TArray<FVector>& Tris = View->MapData->Rooms[Room].Collision.Tris;
	// Each pass replaces a triangle by its three corner pieces and the middle one, built from the
	// edge midpoints: 12 triangles become 48, then 192. The surface keeps its shape, and
	// neighbours share the same midpoints, so no gaps open.
	for (int32 Cut = 0; Cut < 2; ++Cut)
	{
		TArray<FVector> Finer;
		for (int32 First = 0; First + 2 < Tris.Num(); First += 3)
		{
			const FVector A = Tris[First], B = Tris[First + 1], C = Tris[First + 2];
			const FVector AB = (A + B) * 0.5f, BC = (B + C) * 0.5f, CA = (C + A) * 0.5f;
			Finer.Append({A, AB, CA, AB, B, BC, CA, BC, C, AB, BC, CA});
		}
		Tris = MoveTemp(Finer);
	}
	const FQuat Turn(FVector(1.f, 2.f, 3.f).GetSafeNormal(), 0.4f);
	FBox Box(ForceInit);
	for (FVector& Vertex : Tris)
	{
		// Subtracting and adding the centre turns the room about its own middle rather than about
		// the map's origin.
		Vertex = FVector(500.f) + Turn.RotateVector(Vertex - FVector(500.f));
		Box += Vertex;
	}
	// The box from AddRoom no longer encloses the turned corners. It has to be replaced before the
	// rebuild and before the bounds check below uses it.
	View->MapData->Rooms[Room].Collision.AABB = Box;
	View->RebuildSpatialStructures();
	// Without a triangle grid for this room, the comparison below would not exercise the path it
	// is meant for.
	ASSERT_GT(View->GetBoundsTree().TriangleGrids[Room].NumY, 0);
	const FMeshCollision& Collision = View->MapData->Rooms[Room].Collision;
	// The fixed seed gives the same probes on each run, so a mismatch can be reproduced.
	FRandomStream Stream(5);
	int32 Inside = 0;
	for (int32 Probe = 0; Probe < 4000; ++Probe)
	{
		// Every fourth probe stands on a vertex's Y and Z, where cells and triangles meet.
		FVector Point(Stream.FRandRange(Box.Min.X, Box.Max.X), Stream.FRandRange(Box.Min.Y, Box.Max.Y), Stream.FRandRange(Box.Min.Z, Box.Max.Z));
		if (Probe % 4 == 0)
		{
			const FVector& Vertex = Tris[Stream.RandHelper(Tris.Num())];
			Point.Y = Vertex.Y;
			Point.Z = Vertex.Z;
		}
		// The whole mesh is the reference answer, and the lookup through both grids must agree
		// with it for each probe.
		const bool bWhole = Collision.IsPointInside(Point, false);
		Inside += bWhole ? 1 : 0;
		EXPECT_EQ(View->GetPositionRoomIndex(Point, -1) == Room, bWhole) << *Point.ToString();
	}
	EXPECT_GT(Inside, 1000) << "the probes must reach both sides of the walls";
	EXPECT_LT(Inside, 4000);
}

TEST_F(FMapIngameTest, PositionsFindNoRoomUntilTheGridIsBuiltForTheCurrentMap)
{
	AddRoom(FBox(FVector(0.f), FVector(1000.f)));
	const FVector Centre(500.f);
	// The room exists in the map data but no grid has been built yet, so the lookup answers -1.
	EXPECT_EQ(View->GetPositionRoomIndex(Centre, -1), -1);
	View->RebuildSpatialStructures();
	EXPECT_EQ(View->GetPositionRoomIndex(Centre, -1), 0);

	// A grid built from another map answers nothing for the new one.
	View->MapData = NewObject<ULevelGenMap>(View.Get());
	EXPECT_EQ(View->GetPositionRoomIndex(Centre, -1), -1);
	View->RebuildSpatialStructures();
	// A map without rooms builds a grid without cells, and a lookup in it still has to answer -1.
	EXPECT_EQ(View->GetBoundsTree().Cells.Num(), 0);
	EXPECT_EQ(View->GetPositionRoomIndex(Centre, -1), -1);

	// A view without map data accepts the rebuild as well, and both room lookups then answer -1.
	View->MapData = nullptr;
	View->RebuildSpatialStructures();
	EXPECT_EQ(View->GetPositionRoomIndex(Centre, -1), -1);
	EXPECT_EQ(View->GetClosestRoomIndex(Centre), -1);
}

TEST_F(FMapIngameTest, AMapTooLargeForAGridFindsNoRoomInsteadOfAllocatingIt)
{
	AddRoom(FBox(FVector(0.f), FVector(1000.f)));
	// Cells spanning 1e12 units would be far too many to allocate. The grid is given up for the
	// entire map, so even the centre of the nearby room 0 is not found.
	AddRoom(FBox(FVector(1e12f, 0.f, 0.f), FVector(1e12f + 1000.f, 1000.f, 1000.f)));
	View->RebuildSpatialStructures();
	EXPECT_EQ(View->GetBoundsTree().Cells.Num(), 0);
	EXPECT_EQ(View->GetPositionRoomIndex(FVector(500.f), -1), -1);
}

TEST_F(FMapIngameTest, NamesAndTheClosestRoomByBox)
{
	AddRoom(FBox(FVector(0.f), FVector(1000.f)), TEXT("West"));
	AddRoom(FBox(FVector(2000.f, 0.f, 0.f), FVector(3000.f, 1000.f, 1000.f)), TEXT("East"));
	// Both ends of the range are tried: -1 lies before the first room and 2 just past the last of
	// two.
	EXPECT_EQ(View->GetRoomName(-1), TEXT("<unknown>"));
	EXPECT_EQ(View->GetRoomName(2), TEXT("<unknown>"));
	EXPECT_EQ(View->GetRoomName(1), TEXT("East"));
	// Midway between the two boxes: the lower index wins the tie.
	EXPECT_EQ(View->GetClosestRoomIndex(FVector(1500.f, 500.f, 500.f)), 0);
	// Here the western box is 501 units away and the eastern one 499.
	EXPECT_EQ(View->GetClosestRoomIndex(FVector(1501.f, 500.f, 500.f)), 1);
	// Height counts and there is no distance limit: the eastern box is 8000 units below the point,
	// the western one about 8139 away.
	EXPECT_EQ(View->GetClosestRoomIndex(FVector(2500.f, 500.f, 9000.f)), 1);
}

TEST_F(FMapIngameTest, TheTeleportPointIsTheRoomsFirstLocatorElseTwoHundredUnitsOutOfItsDoor)
{
	AddRoom(FBox(FVector(0.f), FVector(1000.f)));
	AddRoom(FBox(FVector(1000.f, 0.f, 0.f), FVector(2000.f, 1000.f, 1000.f)));
	AddRoom(FBox(FVector(3000.f, 0.f, 0.f), FVector(4000.f, 1000.f, 1000.f)));
	ULevelGenMap& Map = *View->MapData;
	FLevelGenMapDoorInstance& Door = Map.UsedDoors.AddDefaulted_GetRef();
	Door.RoomIndex = 0;
	Door.RoomIndexDest = 1;
	// Turned by 90 degrees, the door's forward axis points along positive Y.
	Door.Transform = FRotationTranslationMatrix(FRotator(0.f, 90.f, 0.f), FVector(1000.f, 500.f, 0.f));
	ULevelGenRoomLocator* EmptyDoor = NewObject<ULevelGenRoomLocator>(&Map);
	EmptyDoor->LocatorAttributes.Add(TEXT("Emptydoor"), TEXT(""));
	FLevelGenMapLocatorInstance& Skipped = Map.Locators.AddDefaulted_GetRef();
	Skipped.Locator = EmptyDoor;
	Skipped.RoomIndex = 1;
	Skipped.Transform = FTransform(FVector(1100.f, 0.f, 0.f));
	// Skipped is filled in completely before this add, because growing the array may move its
	// elements and leave the earlier reference dangling.
	FLevelGenMapLocatorInstance& Spawn = Map.Locators.AddDefaulted_GetRef();
	Spawn.Locator = NewObject<ULevelGenRoomLocator>(&Map);
	Spawn.RoomIndex = 0;
	Spawn.Transform = FTransform(FRotator(0.f, 45.f, 0.f), FVector(300.f, 300.f, 10.f));

	FVector Location;
	FRotator Rotation;
	// Room 0 also has a door, yet its locator is preferred, and the rotation is taken from the
	// locator too. It is second in the list, so locators are matched by room index.
	ASSERT_TRUE(View->GetRoomTeleportLocation(0, Location, Rotation));
	EXPECT_TRUE(Location.Equals(FVector(300.f, 300.f, 10.f), 0.01f));
	EXPECT_NEAR(Rotation.Yaw, 45.f, 0.01f);
	// Room 1 has only an "Emptydoor" locator: the door it shares with room 0 serves.
	ASSERT_TRUE(View->GetRoomTeleportLocation(1, Location, Rotation));
	// The door stands at (1000, 500, 0), and 200 units along its forward axis give Y 700. It
	// serves room 1 although that room is only its destination.
	EXPECT_TRUE(Location.Equals(FVector(1000.f, 700.f, 0.f), 0.01f)) << *Location.ToString();
	EXPECT_NEAR(Rotation.Yaw, 90.f, 0.01f);
	// Room 2 has neither a locator nor a door, so there is nothing to derive a point from.
	EXPECT_FALSE(View->GetRoomTeleportLocation(2, Location, Rotation));
	EXPECT_FALSE(View->GetRoomTeleportLocation(-1, Location, Rotation));
}

TEST_F(FMapIngameTest, ActorsAreFoundByPositionFirstThenByTheLevelTheyWereLoadedIn)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	AddRoom(FBox(FVector(0.f), FVector(1000.f)), TEXT("Hall"));
	AddRoom(FBox(FVector(2000.f, 0.f, 0.f), FVector(3000.f, 1000.f, 1000.f)), TEXT("Vault"));
	View->RebuildSpatialStructures();
	for (int32 Index = 0; Index < 2; ++Index)
	{
		// RoomLevels runs parallel to the map's rooms: the actor at index 0 belongs to Hall and
		// the one at index 1 to Vault.
		ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
		Streaming->RoomIndex = Index;
		View->RoomLevels.Add(Streaming);
	}
	// The vault's one sublevel is the level the test actors live in.
	ULevelStreamingDynamic* VaultLevel = StreamShippedTestLevel(World, TEXT("/Game/Maps/Rooms/Corner_Small"), 1);
	ASSERT_NE(VaultLevel, nullptr);
	ULevel* Vault = VaultLevel->GetLoadedLevel();
	View->RoomLevels[1]->StreamingHandles.AddDefaulted_GetRef().FullLevel = VaultLevel;
	// Spawns an actor into the vault's level wherever it is placed, so that its position and its
	// level can point to different rooms. A plain AActor has no root component and could not hold
	// a location, so one is made before the actor is moved.
	const auto SpawnAt = [World, Vault](const FVector& Location) {
		FActorSpawnParameters Parameters;
		Parameters.OverrideLevel = Vault;
		AActor* Actor = World->SpawnActor<AActor>(Parameters);
		USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
		Actor->SetRootComponent(Root);
		Root->RegisterComponent();
		Actor->SetActorLocation(Location);
		return Actor;
	};
	AActor* InHall = SpawnAt(FVector(500.f));
	AActor* Outside = SpawnAt(FVector(1500.f, 500.f, 500.f));

	EXPECT_EQ(View->GetLevelRoomIndex(Vault), 1);
	EXPECT_EQ(View->GetLevelRoomIndex(World->PersistentLevel), -1);
	EXPECT_EQ(View->GetLevelRoomIndex(nullptr), -1);
	// This lookup goes by level alone: the actor stands in Hall but was loaded with Vault, so the
	// answer is 1.
	EXPECT_EQ(View->GetActorRoomIndex(InHall), 1);
	EXPECT_EQ(View->GetActorRoomName(InHall), TEXT("Vault"));
	EXPECT_EQ(View->GetActorRoomIndex(nullptr), -1);
	EXPECT_EQ(View->GetActorRoomName(nullptr), TEXT("<unknown>"));
	// The position decides first, giving Hall. The other actor stands at x = 1500, between the
	// rooms, and falls back to its level, Vault.
	EXPECT_EQ(View->DetermineActorRoomIndex(InHall, -1), 0);
	EXPECT_EQ(View->DetermineActorRoomIndex(Outside, -1), 1);
	EXPECT_EQ(View->DetermineActorRoomIndex(nullptr, -1), -1);
	Outside->Destroy();
	// Destroy only marks the actor, and its memory stays until garbage collection, so the pointer
	// can still be passed. An actor being destroyed belongs to no room.
	EXPECT_EQ(View->DetermineActorRoomIndex(Outside, -1), -1);

	// Content asks for a room's actor by index: a room being destroyed answers none.
	EXPECT_EQ(View->GetRoomStreamingActorByIndex(1), View->RoomLevels[1]);
	View->RoomLevels[1]->Destroy();
	EXPECT_EQ(View->GetRoomStreamingActorByIndex(1), nullptr);
	EXPECT_EQ(View->GetRoomStreamingActorByIndex(2), nullptr);
	EXPECT_EQ(View->GetRoomStreamingActorByIndex(-1), nullptr);
	World->DestroyWorld(false);
}

TEST_F(FMapIngameTest, ShutdownDestroysEachRegisteredActorStillAliveAndEmptiesTheList)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	AActor* Kept = World->SpawnActor<AActor>();
	AActor* Gone = World->SpawnActor<AActor>();
	View->RegisterActorForShutdownCleanup(Kept);
	View->RegisterActorForShutdownCleanup(Kept);
	View->RegisterActorForShutdownCleanup(Gone);
	View->RegisterActorForShutdownCleanup(nullptr);
	// Registration filters nothing: the duplicate and the null entry are both kept, so the cleanup
	// has to cope with them.
	EXPECT_EQ(View->CleanupActors.Num(), 4);
	Gone->Destroy();
	// Walks over a live actor listed twice, one already destroyed and a null entry. The second
	// call further down finds an empty list and does nothing.
	View->DestroyRegisteredShutdownActors();
	EXPECT_TRUE(Kept->IsActorBeingDestroyed());
	EXPECT_TRUE(View->CleanupActors.IsEmpty());
	View->DestroyRegisteredShutdownActors();
	World->DestroyWorld(false);
}

TEST_F(FMapIngameTest, RoomsByNameAndTheirPlacements)
{
	AddRoom(FBox(FVector(0.f), FVector(1000.f)), TEXT("Hall"));
	AddRoom(FBox(FVector(2000.f, 0.f, 0.f), FVector(3000.f, 1000.f, 1000.f)), TEXT("Vault"));
	AddRoom(FBox(FVector(4000.f, 0.f, 0.f), FVector(5000.f, 1000.f, 1000.f)), TEXT("vault"));
	View->MapData->Rooms[1].RoomTrn = FRotationTranslationMatrix(FRotator(0.f, 90.f, 0.f), FVector(2500.f, 0.f, 0.f));
	// Names compare without regard to case, so rooms 1 and 2 both match, and the lower index is
	// returned.
	EXPECT_EQ(View->GetRoomIndexByName(TEXT("VAULT")), 1);
	EXPECT_EQ(View->GetRoomIndexByName(TEXT("Cellar")), -1);
	FTransform Transform(FVector(1.f, 2.f, 3.f));
	ASSERT_TRUE(View->GetRoomTransformByName(TEXT("vault"), Transform));
	EXPECT_TRUE(Transform.GetTranslation().Equals(FVector(2500.f, 0.f, 0.f), 0.01f));
	EXPECT_NEAR(Transform.Rotator().Yaw, 90.f, 0.01f);
	EXPECT_FALSE(View->GetRoomTransformByName(TEXT("Cellar"), Transform));
	// Transform still held the vault's placement from the call before, so a failed lookup resets
	// the output to identity rather than leaving it alone.
	EXPECT_TRUE(Transform.Equals(FTransform::Identity));
	EXPECT_TRUE(View->GetRoomTransform(-1).Equals(FTransform::Identity));
	EXPECT_TRUE(View->GetRoomTransform(3).Equals(FTransform::Identity));
}

TEST_F(FMapIngameTest, ExitDoorsPointFromTheRoomTowardsTheNextAndTheClosestNeighbourIsByBox)
{
	AddRoom(FBox(FVector(0.f), FVector(1000.f)));
	AddRoom(FBox(FVector(1000.f, 0.f, 0.f), FVector(2000.f, 1000.f, 1000.f)));
	AddRoom(FBox(FVector(-3000.f, 0.f, 0.f), FVector(-2000.f, 1000.f, 1000.f)));
	AddRoom(FBox(FVector(5000.f, 0.f, 0.f), FVector(6000.f, 1000.f, 1000.f)));
	// Adds a used door without rotation, so it faces along positive X, out of the room From.
	const auto Join = [this](int32 From, int32 To, const FVector& At) {
		FLevelGenMapDoorInstance& Door = View->MapData->UsedDoors.AddDefaulted_GetRef();
		Door.RoomIndex = From;
		Door.RoomIndexDest = To;
		Door.Transform = FTranslationMatrix(At);
	};
	Join(0, 1, FVector(1000.f, 500.f, 0.f));
	Join(2, 0, FVector(-2000.f, 500.f, 0.f));

	struct FCase
	{
		int32 Room;
		int32 Next;
		bool bFound;
		FVector Location;
	};
	// The offset of 100 follows the direction of travel: the door at 1000 gives 1100 from room 0
	// and 900 from room 1. The third row uses a door owned by room 2 and passes it backwards, from
	// -2000 to -2100. Rooms 0 and 3 share no door, so nothing is found.
	const FCase Cases[] = {
		{0, 1, true, FVector(1100.f, 500.f, 0.f)},
		// The door belongs to room 0 and faces out of it: from room 1 it points back in.
		{1, 0, true, FVector(900.f, 500.f, 0.f)},
		{0, 2, true, FVector(-2100.f, 500.f, 0.f)},
		{0, 3, false, FVector::ZeroVector},
		{-1, 0, false, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		// Zeroed for each row, so a location found earlier cannot leak into the rows that expect
		// none.
		FVector Location = FVector::ZeroVector;
		FRotator Rotation;
		EXPECT_EQ(View->GetExitDoorLocation(Case.Room, Case.Next, 100.f, Location, Rotation), Case.bFound) << Case.Room << "->" << Case.Next;
		EXPECT_TRUE(Location.Equals(Case.Location, 0.01f)) << Case.Room << "->" << Case.Next << " " << *Location.ToString();
	}

	// From room 0's centre room 1's box lies 500 units off, room 2's 2500.
	EXPECT_EQ(View->GetClosestNeighborIndex(0), 1);
	// Only rooms joined by a used door count as neighbours: room 3 has none and gets -1 although
	// other rooms exist. Index 4 is one past the last room.
	EXPECT_EQ(View->GetClosestNeighborIndex(3), -1);
	EXPECT_EQ(View->GetClosestNeighborIndex(-1), -1);
	EXPECT_EQ(View->GetClosestNeighborIndex(4), -1);
}
