/*
 * Checks how a level map grows from room descriptions, using small box rooms built in code instead
 * of loaded content. The fixture makes room descriptions, the tests place them by matrix or by
 * joining doors, and then read back the map's rooms, doors, locators, object data and bounds.
 * Expected positions follow from the room widths, so changing the room helper shifts numbers
 * throughout the tests. Door indices matter as well: joining or closing a door takes it out of the
 * open list and moves later entries down. The last two tests need no map and check triangle
 * overlap and door attachment directly.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapDoorInstance.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "Game/LevelGen/LevelGenTriangleOverlap.h"
#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"
#include "Math/TranslationMatrix.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	using LevelGenTriangleOverlap::TrianglesOverlap2D;
	using LevelGenTriangleOverlap::TrianglesOverlap3D;

	// A set promises no useful iteration order, so members are sorted before being compared with a
	// literal array.
	TArray<int32> Sorted(const TSet<int32>& Set)
	{
		TArray<int32> Members = Set.Array();
		Members.Sort();
		return Members;
	}

	// A door in room space. Yaw is the direction it faces: 0 is +X, 90 is +Y and 180 is -X.
	struct FDoorSpec
	{
		FVector Location;
		float Yaw;
		const TCHAR* Type;
	};

	class FLevelGenMapTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Map = NewObject<ULevelGenMap>(GetTransientPackage());
			// The fixture is not a UObject, so the garbage collector cannot see its Map pointer.
			// Rooting keeps the map alive until TearDown unroots it.
			Map->AddToRoot();
		}

		void TearDown() override { Map->RemoveFromRoot(); }

		// A W x W x 400 box room with doors on its walls and collision 10 inside them.
		ULevelGenRoomInfo* MakeRoom(float Width, TArray<FDoorSpec> Doors, bool bCollision = true, int32 Locators = 0)
		{
			ULevelGenRoomInfo* Room = NewObject<ULevelGenRoomInfo>(Map);
			Room->RoomName = FString::Printf(TEXT("Room%d"), ++RoomCount);
			Room->Attributes = NewObject<ULevelGenRoomAttributes>(Room);
			for (const FDoorSpec& Spec : Doors)
			{
				ULevelGenRoomDoor* Door = NewObject<ULevelGenRoomDoor>(Room);
				Door->SetDoorTransform(FTransform(FRotator(0.f, Spec.Yaw, 0.f), Spec.Location));
				Door->DoorType = Spec.Type;
				Room->Doors.Add(Door);
			}
			for (int32 Index = 0; Index < Locators; ++Index)
			{
				ULevelGenRoomLocator* Locator = NewObject<ULevelGenRoomLocator>(Room);
				// Locators stand 10 apart along X at height 50 and are typed L0, L1 and so on, so
				// a test can tell which one it holds after a move or a removal.
				Locator->SetLocatorTransform(FTransform(FVector(10.f * Index, 0.f, 50.f)));
				Locator->LocatorType = *FString::Printf(TEXT("L%d"), Index);
				Room->Locators.Add(Locator);
			}
			if (bCollision)
			{
				// Width 1000 gives 490, so two rooms joined at their walls keep 20 units between
				// their meshes. Without the inset their end faces would touch, and the 3D triangle
				// test counts touching as overlap.
				const float Half = Width / 2.f - 10.f;
				Room->Triangles = FCollisionMesh::BoxTriangles(FBox(FVector(-Half, -Half, 0.f), FVector(Half, Half, 400.f)));
			}
			return Room;
		}

		// Doors east and west of a room of the given width.
		ULevelGenRoomInfo* MakeCorridor(float Width = 1000.f)
		{
			// Tests rely on this order: door 0 is east and door 1 is west.
			return MakeRoom(Width, {{FVector(Width / 2.f, 0.f, 0.f), 0.f, TEXT("Small")}, {FVector(-Width / 2.f, 0.f, 0.f), 180.f, TEXT("Small")}});
		}

		// Finds the first open door of a room by owner, because positions in OpenDoors shift as
		// doors are used. The result is -1 if the room has none.
		int32 OpenDoorOfRoom(int32 RoomIndex) const
		{
			return Map->OpenDoors.IndexOfByPredicate([RoomIndex](const FLevelGenMapDoorInstance& Door) { return Door.RoomIndex == RoomIndex; });
		}

		ULevelGenMap* Map = nullptr;
		int32 RoomCount = 0;
	};
}

TEST_F(FLevelGenMapTest, ExplicitPlacementOpensEveryDoorAndCopiesDefinitionsIntoWorldSpace)
{
	ULevelGenRoomInfo* Room = MakeRoom(1000.f, {{FVector(500.f, 0.f, 0.f), 0.f, TEXT("Small")}, {FVector(0.f, 500.f, 0.f), 90.f, TEXT("Large")}}, true, 2);
	ULevelGenRoomObjectData* Data = NewObject<ULevelGenRoomObjectData>(Room);
	// A mirrored object under a turned room: the product must act as the two applied in turn.
	Data->Transform = FTransform(FRotator(0.f, 30.f, 0.f), FVector(100.f, 0.f, 0.f), FVector(-1.f, 1.f, 1.f));
	Data->Parameters.Add(TEXT("Key"), TEXT("Value"));
	Room->ObjectDatas.Add(Data);
	Room->Attributes->bShouldInitialLoad = true;
	// Vectors multiply from the left, so the turn applies before the move. Door 0 at (500, 0, 0)
	// turns to (0, 500, 0) and lands at (1000, 500, 0).
	const FMatrix Placement = FRotationMatrix(FRotator(0.f, 90.f, 0.f)) * FTranslationMatrix(FVector(1000.f, 0.f, 0.f));

	EXPECT_EQ(Map->AddRoom(Room, Placement), 0);
	// This reference points into the Rooms array, so no room may be added while it is in use:
	// growth can reallocate the array.
	const FLevelGenMapRoomInstance& Placed = Map->Rooms[0];
	// A room placed by matrix hangs on no other room, which is recorded as parent -1.
	EXPECT_EQ(Placed.ParentRoom, -1);
	EXPECT_TRUE(Placed.bShouldInitialLoad);
	EXPECT_TRUE(Placed.InvTransform.TransformPosition(Placed.Transform.TransformPosition(FVector(1.f, 2.f, 3.f))).Equals(FVector(1.f, 2.f, 3.f), 1e-3f));
	// The assertion ends the test here on a wrong count, before the entries below are indexed.
	ASSERT_EQ(Map->OpenDoors.Num(), 2);
	EXPECT_TRUE(Map->OpenDoors[0].Transform.GetOrigin().Equals(FVector(1000.f, 500.f, 0.f), 1e-3f));
	EXPECT_EQ(Map->OpenDoors[1].Door, Room->Doors[1]);
	ASSERT_EQ(Map->Locators.Num(), 2);
	// Locator 1 sits at (10, 0, 50) in the room. The quarter turn makes that (0, 10, 50), and the
	// move adds 1000 to X.
	EXPECT_TRUE(Map->Locators[1].Transform.GetLocation().Equals(FVector(1000.f, 10.f, 50.f), 1e-3f));
	ASSERT_EQ(Map->ObjectDatas.Num(), 1);
	const FVector Probe(0.f, 50.f, 0.f);
	// Traced by hand, the probe goes to about (75, 43.3, 0) in the room and then to (956.7, 75, 0)
	// in the world.
	EXPECT_TRUE(Map->ObjectDatas[0].Transform.TransformPosition(Probe).Equals(Placed.Transform.TransformPosition(Data->Transform.TransformPosition(Probe)), 1e-2f));
	EXPECT_EQ(Map->ObjectDatas[0].Parameters[TEXT("Key")], TEXT("Value"));
	EXPECT_TRUE(Map->MapBounds.IsValid);
	// Bounds come from the collision box, not the walls: 1000 - 490 = 510 on X and -490 on Y.
	EXPECT_TRUE(Map->MapBounds.Min.Equals(FVector(510.f, -490.f, 0.f), 1e-2f));
}

TEST_F(FLevelGenMapTest, ConnectedPlacementJoinsDoorsFaceToFace)
{
	// The corridor leaves two open doors, east at index 0 and west at index 1.
	const int32 First = Map->AddRoom(MakeCorridor(), FMatrix::Identity);
	// Joining through index 1 leaves doors 0 and 2 over, so the check below also covers the order
	// in which the remaining doors are appended.
	ULevelGenRoomInfo* Junction = MakeRoom(800.f, {{FVector(0.f, 400.f, 0.f), 90.f, TEXT("Small")}, {FVector(-400.f, 0.f, 0.f), 180.f, TEXT("Small")}, {FVector(400.f, 0.f, 0.f), 0.f, TEXT("Small")}});
	// Taken by value, since the join removes this entry from OpenDoors and its transform is still
	// needed for comparison.
	const FLevelGenMapDoorInstance OpenDoor = Map->OpenDoors[0];

	// Door 1 of the junction joins the first room's east door.
	const int32 Second = Map->AddRoom(Junction, 0, 1);
	EXPECT_EQ(Second, 1);
	EXPECT_EQ(Map->Rooms[Second].ParentRoom, First);
	ASSERT_EQ(Map->UsedDoors.Num(), 1);
	// A used door keeps the room that offered it in RoomIndex and the newly joined room in
	// RoomIndexDest.
	EXPECT_EQ(Map->UsedDoors[0].RoomIndex, First);
	EXPECT_EQ(Map->UsedDoors[0].RoomIndexDest, Second);
	EXPECT_EQ(Map->UsedDoors[0].Door, OpenDoor.Door);
	// One door gone, the junction's two others appended after the first room's west door.
	ASSERT_EQ(Map->OpenDoors.Num(), 3);
	EXPECT_EQ(Map->OpenDoors[0].RoomIndex, First);
	EXPECT_EQ(Map->OpenDoors[1].Door, Junction->Doors[0]);
	EXPECT_EQ(Map->OpenDoors[2].Door, Junction->Doors[2]);

	// A door's room-space matrix times the room's matrix gives its place in the world.
	const FMatrix JoinedDoor = Junction->Doors[1]->TranformMtx * Map->Rooms[Second].RoomTrn;
	EXPECT_TRUE(JoinedDoor.GetOrigin().Equals(OpenDoor.Transform.GetOrigin(), 1e-2f));
	// Joined doors face each other, so their X axes are opposite and add up to zero.
	EXPECT_TRUE((JoinedDoor.GetUnitAxis(EAxis::X) + OpenDoor.Transform.GetUnitAxis(EAxis::X)).IsNearlyZero(1e-4f));
	// The east door is at X 500 and the junction's west door lies 400 from its centre, hence 900.
	// Those doors already face opposite ways, so the junction is not turned.
	EXPECT_TRUE(Map->Rooms[Second].Transform.GetLocation().Equals(FVector(900.f, 0.f, 0.f), 1e-2f));
}

TEST_F(FLevelGenMapTest, RoomsWithoutCollisionLeaveTheMapBoundsAlone)
{
	ULevelGenRoomInfo* Empty = MakeRoom(1000.f, {{FVector(500.f, 0.f, 0.f), 0.f, TEXT("Small")}}, false);
	Map->AddRoom(Empty, FTranslationMatrix(FVector(5000.f, 0.f, 0.f)));
	EXPECT_FALSE(Map->Rooms[0].Collision.AABB.IsValid);
	EXPECT_FALSE(Map->MapBounds.IsValid);

	Map->AddRoom(MakeCorridor(), FTranslationMatrix(FVector(5000.f, 5000.f, 0.f)));
	const FBox Before = Map->MapBounds;
	Map->AddRoom(Empty, FTranslationMatrix(FVector(9000.f, 9000.f, 0.f)));
	EXPECT_EQ(Map->MapBounds, Before);
	// The one room with collision lies around (5000, 5000). Merging the empty room's zero extents
	// would have stretched the bounds to the origin.
	EXPECT_FALSE(Map->MapBounds.IsInsideOrOn(FVector::ZeroVector));
}

TEST_F(FLevelGenMapTest, DoorsBecomeLocatorsUsedFirstThenClosed)
{
	ULevelGenRoomInfo* Corridor = MakeCorridor();
	// An attribute that already uses the DoorType key must give way to the door's own type, while
	// other keys such as Lock pass through unchanged.
	Corridor->Doors[0]->DoorAttributes.Add(TEXT("DoorType"), TEXT("Stale"));
	Corridor->Doors[0]->DoorAttributes.Add(TEXT("Lock"), TEXT("Red"));
	Map->AddRoom(Corridor, FMatrix::Identity);
	// The second corridor joins by its west door, leaving room 0's west door at open index 0 and
	// room 1's east door at index 1.
	Map->AddRoom(Corridor, 0, 1);
	Map->CloseDoor(0);
	// One used door, one closed and one still open, which becomes closed.
	Map->CreateLocatorsFromDoors();
	EXPECT_TRUE(Map->OpenDoors.IsEmpty());
	ASSERT_EQ(Map->ClosedDoors.Num(), 2);
	ASSERT_EQ(Map->Locators.Num(), 3);
	const FLevelGenMapLocatorInstance& Used = Map->Locators[0];
	EXPECT_EQ(Used.Locator->LocatorType, FName(TEXT("Door")));
	// The map creates the locator object itself, so the map is its outer, not the room
	// description.
	EXPECT_EQ(Used.Locator->GetOuter(), Map);
	EXPECT_EQ(Used.RoomIndex, 0);
	EXPECT_EQ(Used.ReferredRoomIndex, 1);
	EXPECT_EQ(Used.Locator->LocatorAttributes[TEXT("DoorType")], TEXT("Small"));
	EXPECT_EQ(Used.Locator->LocatorAttributes[TEXT("Lock")], TEXT("Red"));
	EXPECT_TRUE(Used.Transform.GetLocation().Equals(FVector(500.f, 0.f, 0.f), 1e-2f));
	// Both blocked doors follow the used one and lead nowhere, so their referred room is -1.
	for (int32 Index = 1; Index < 3; ++Index)
	{
		EXPECT_EQ(Map->Locators[Index].Locator->LocatorType, FName(TEXT("DoorBlocked")));
		EXPECT_EQ(Map->Locators[Index].ReferredRoomIndex, -1);
	}
}

TEST_F(FLevelGenMapTest, RemoveLocatorsKeepsTheSurvivorsInOrder)
{
	Map->AddRoom(MakeRoom(1000.f, {}, true, 9), FMatrix::Identity);
	// Indices arrive unsorted and refer to the list as it was before the call. Removing them one
	// by one in this order would go wrong: once L2 is gone, index 7 is L8.
	Map->RemoveLocators({2, 7, 4});
	TArray<FName> Left;
	for (const FLevelGenMapLocatorInstance& Locator : Map->Locators)
	{
		Left.Add(Locator.Locator->LocatorType);
	}
	EXPECT_EQ(Left, TArray<FName>({TEXT("L0"), TEXT("L1"), TEXT("L3"), TEXT("L5"), TEXT("L6"), TEXT("L8")}));
}

TEST_F(FLevelGenMapTest, NeighboursAreBuiltOnceAndConnectionsAreDirect)
{
	ULevelGenMap* Early = NewObject<ULevelGenMap>(Map);
	EXPECT_EQ(Early->GetRoomNeighbors(0), nullptr);
	Early->AddRoom(MakeCorridor(), FMatrix::Identity);
	// The first query, made on an empty map, already built the neighbour table, and adding a room
	// does not rebuild it. Rooms must therefore be in place before the first query.
	EXPECT_EQ(Early->GetRoomNeighbors(0), nullptr);
	EXPECT_FALSE(Early->CheckIfRoomNeighbors(0, 0));

	ULevelGenRoomInfo* Corridor = MakeCorridor();
	Map->AddRoom(Corridor, FMatrix::Identity);
	Map->AddRoom(Corridor, 0, 1);
	// Room 2 joins room 1's remaining east door, giving the chain 0-1-2. Room 3 below is placed by
	// matrix and touches no door.
	Map->AddRoom(Corridor, OpenDoorOfRoom(1), 1);
	Map->AddRoom(Corridor, FTranslationMatrix(FVector(0.f, 9000.f, 0.f)));
	ASSERT_NE(Map->GetRoomNeighbors(1), nullptr);
	EXPECT_EQ(Sorted(*Map->GetRoomNeighbors(1)), TArray<int32>({0, 2}));
	EXPECT_TRUE(Map->CheckIfRoomNeighbors(2, 1));
	// Rooms 0 and 2 are two joins apart, which does not make them neighbours.
	EXPECT_FALSE(Map->CheckIfRoomNeighbors(0, 2));
	EXPECT_EQ(Map->GetRoomNeighbors(4), nullptr);

	TSet<int32> Connected;
	Map->CollectConnectedRooms(Connected, 0);
	// The result holds the starting room and its direct neighbours. Room 2, one join further, is
	// not followed.
	EXPECT_EQ(Sorted(Connected), TArray<int32>({0, 1}));
	Connected.Empty();
	Map->CollectConnectedRooms(Connected, 3);
	EXPECT_EQ(Sorted(Connected), TArray<int32>({3}));
	Connected.Empty();
	Map->CollectConnectedRooms(Connected, -1);
	EXPECT_TRUE(Connected.IsEmpty());
}

TEST_F(FLevelGenMapTest, OverlapTestSparesTheOwnerAndRefusesWithoutChangingTheMap)
{
	ULevelGenRoomInfo* Corridor = MakeCorridor();
	Map->AddRoom(Corridor, FMatrix::Identity);
	// A big room joined to the east door cuts into its owner only: allowed.
	ULevelGenRoomInfo* Deep = MakeRoom(1000.f, {{FVector(-100.f, 0.f, 0.f), 180.f, TEXT("Small")}, {FVector(500.f, 0.f, 0.f), 0.f, TEXT("Small")}});
	int32 Added = -1;
	// The door lies inside Deep, 100 west of its centre, so the room is centred at X 600 with
	// collision from 110 to 1090. That cuts into the owner's -490 to 490.
	EXPECT_TRUE(Map->AddRoomIfNotOverlapping(Deep, 0, 0, Added));
	EXPECT_EQ(Added, 1);

	// A room in the way of the west door: the next room there would cut into it.
	Map->AddRoom(Corridor, FTranslationMatrix(FVector(-1500.f, 0.f, 0.f)));
	ULevelGenMap* Before = NewObject<ULevelGenMap>(Map);
	Before->CopyProperties(Map);
	// The candidate would be centred at X -1000, spanning -1490 to -510, while the room in the way
	// spans -1990 to -1010. They overlap, and that room does not own the door.
	EXPECT_FALSE(Map->AddRoomIfNotOverlapping(Corridor, OpenDoorOfRoom(0), 0, Added));
	// Refusal also resets the output index, which still held 1 from the earlier success.
	EXPECT_EQ(Added, -1);
	EXPECT_EQ(Map->Rooms.Num(), Before->Rooms.Num());
	EXPECT_EQ(Map->OpenDoors.Num(), Before->OpenDoors.Num());
	EXPECT_EQ(Map->UsedDoors.Num(), Before->UsedDoors.Num());
	EXPECT_EQ(Map->Locators.Num(), Before->Locators.Num());
	EXPECT_EQ(Map->MapBounds, Before->MapBounds);

	// Without collision a candidate never overlaps.
	EXPECT_TRUE(Map->AddRoomIfNotOverlapping(MakeRoom(1000.f, {{FVector(500.f, 0.f, 0.f), 0.f, TEXT("Small")}}, false), OpenDoorOfRoom(0), 0, Added));
}

TEST_F(FLevelGenMapTest, StackedRoomsOverlapOnlyIn2D)
{
	ULevelGenRoomInfo* Room = MakeCorridor();
	for (const bool b2D : {false, true})
	{
		ULevelGenMap* Test = NewObject<ULevelGenMap>(Map);
		Test->Set2DRoomCollisions(b2D);
		// Room 0 floats right above where the candidate goes: west of room 1, which owns the door.
		Test->AddRoom(Room, FTranslationMatrix(FVector(1000.f, 0.f, 5000.f)));
		Test->AddRoom(Room, FTranslationMatrix(FVector(2000.f, 0.f, 0.f)));
		int32 Added = -1;
		// Room 0 owns open doors 0 and 1, room 1 owns 2 and 3, and west is the second door of a
		// corridor.
		const int32 WestDoorOfRoom1 = 3;
		// The candidate lands at (1000, 0, 0), directly below room 0. Heights 0 to 400 and 5000 to
		// 5400 are apart in 3D, but the footprints coincide in 2D.
		EXPECT_EQ(Test->AddRoomIfNotOverlapping(Room, WestDoorOfRoom1, 0, Added), !b2D) << b2D;
		EXPECT_EQ(Test->Rooms.Num(), b2D ? 2 : 3);
	}
}

TEST(LevelGenTriangleOverlap, CasesAgreeWithTheGeometry)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector P1, Q1, R1, P2, Q2, R2;
		bool b3D;
		bool b2D;
	};
	// The table fixes two rules. In 3D, touching at a vertex or along an edge counts as overlap;
	// in 2D it does not. The 2D test also drops Z, so stacked triangles overlap, while triangles
	// in a vertical wall flatten to lines and never do.
	const FCase Cases[] = {
		{TEXT("apart"), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}, false, false},
		{TEXT("crossing planes"), {0, 0, -1}, {1, 0, 1}, {0, 1, 0}, {-1, 0.2f, 0}, {2, 0.2f, 0}, {0, 2, 0}, true, true},
		{TEXT("above, same footprint"), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 5}, {1, 0, 5}, {0, 1, 5}, false, true},
		{TEXT("touching at a vertex"), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}, true, false},
		{TEXT("sharing an edge, coplanar"), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, true, false},
		{TEXT("coplanar, overlapping"), {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5f, 0.5f, 0}, {3, 0.5f, 0}, {0.5f, 3, 0}, true, true},
		{TEXT("coplanar in a wall, apart"), {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 2, 2}, {0, 3, 2}, {0, 2, 3}, false, false},
		{TEXT("coplanar in a wall, overlapping"), {0, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0, 0.5f, 0.5f}, {0, 3, 0.5f}, {0, 0.5f, 3}, true, false},
		{TEXT("one inside the other"), {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}, true, true},
		{TEXT("clockwise inside"), {0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {1, 1, 0}, {1, 2, 0}, {2, 1, 0}, true, true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(TrianglesOverlap3D(Case.P1, Case.Q1, Case.R1, Case.P2, Case.Q2, Case.R2), Case.b3D) << Case.Name;
		// Overlap is symmetric, so swapping the triangles must not change the answer.
		EXPECT_EQ(TrianglesOverlap3D(Case.P2, Case.Q2, Case.R2, Case.P1, Case.Q1, Case.R1), Case.b3D) << Case.Name << " swapped";
		EXPECT_EQ(TrianglesOverlap2D(Case.P1, Case.Q1, Case.R1, Case.P2, Case.Q2, Case.R2), Case.b2D) << Case.Name;
		EXPECT_EQ(TrianglesOverlap2D(Case.P2, Case.Q2, Case.R2, Case.P1, Case.Q1, Case.R1), Case.b2D) << Case.Name << " swapped";
	}
}

TEST(LevelGenMapDoorInstance, ADoorIsAttachedToItsTwoRoomsAndNeverToNoRoom)
{
	// RoomIndexDest is left at its default of -1, which marks a door that is still open.
	FLevelGenMapDoorInstance Open;
	Open.RoomIndex = 2;
	FLevelGenMapDoorInstance Used;
	Used.RoomIndex = 2;
	Used.RoomIndexDest = 5;
	EXPECT_TRUE(Open.IsAttachedToRoom(2));
	EXPECT_FALSE(Open.IsAttachedToRoom(-1)) << "an open door's destination is -1, which is no room";
	EXPECT_TRUE(Used.IsAttachedToRoom(5));
	EXPECT_FALSE(Used.IsAttachedToRoom(3));
}
