/*
 * Assembles a level from room descriptions and keeps the result as placed rooms, doors, locators
 * and object data linked by room index. Adding a room bakes its geometry into map space, puts its
 * doors on the open list and, when it joins another room, moves the joined door to the used list.
 * Doors left over are closed, and used and closed doors then become locators. The neighbour sets
 * are derived from the used doors on first request, so they should be asked for only when the
 * rooms are complete.
 */
#include "LevelGenMap.h"

#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "Game/LevelGen/LevelGenTriangleOverlap.h"
#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"

namespace
{
	constexpr int32 ClearedRoomCapacity = 96;
	const FName UsedDoorLocatorType(TEXT("Door"));
	const FName ClosedDoorLocatorType(TEXT("DoorBlocked"));
	const FName DoorTypeAttribute(TEXT("DoorType"));

	// The description's triangles placed by Matrix, with the box around them (invalid when none).
	FMeshCollision PlaceCollision(const ULevelGenRoomInfo* Room, const FMatrix& Matrix)
	{
		FMeshCollision Collision;
		Collision.AABB = FBox(ForceInit);
		if (Room == nullptr)
		{
			return Collision;
		}
		// Triangles are a flat list of corners, three in a row for each, and the order is kept for
		// CollisionsOverlap.
		Collision.Tris.Reserve(Room->Triangles.Num());
		for (const FVector& Vertex : Room->Triangles)
		{
			const FVector Placed = Matrix.TransformPosition(Vertex).ToVector();
			Collision.Tris.Add(Placed);
			Collision.AABB += Placed;
		}
		return Collision;
	}

	// Boxes apart on an axis: one's minimum beyond the other's maximum; touching is not apart.
	bool BoxesApart(const FBox& A, const FBox& B, bool bXYOnly)
	{
		const int32 Axes = bXYOnly ? 2 : 3;
		for (int32 Axis = 0; Axis < Axes; ++Axis)
		{
			if (A.Min[Axis] > B.Max[Axis] || A.Max[Axis] < B.Min[Axis])
			{
				return true;
			}
		}
		return false;
	}

	// Compares the boxes first, as a cheap way to rule out distant rooms, and only then tests
	// triangle pairs until one overlaps. Collision without triangles has an invalid box and
	// overlaps nothing. With bXYOnly the height is ignored in both steps, so rooms above each
	// other count as overlapping.
	bool CollisionsOverlap(const FMeshCollision& A, const FMeshCollision& B, bool bXYOnly)
	{
		if (!A.AABB.IsValid || !B.AABB.IsValid || BoxesApart(A.AABB, B.AABB, bXYOnly))
		{
			return false;
		}
		const auto Test = bXYOnly ? &LevelGenTriangleOverlap::TrianglesOverlap2D : &LevelGenTriangleOverlap::TrianglesOverlap3D;
		for (int32 I = 0; I + 2 < A.Tris.Num(); I += 3)
		{
			for (int32 J = 0; J + 2 < B.Tris.Num(); J += 3)
			{
				if (Test(A.Tris[I], A.Tris[I + 1], A.Tris[I + 2], B.Tris[J], B.Tris[J + 1], B.Tris[J + 2]))
				{
					return true;
				}
			}
		}
		return false;
	}
}

// Copies what the map needs from the description and places it by Matrix, so later overlap tests
// need no further transforms. A null Room gives an instance with empty geometry.
void ULevelGenMap::SetupRoomInstance(FLevelGenMapRoomInstance& Instance, ULevelGenRoomInfo* Room, const FMatrix& Matrix) const
{
	Instance.Room = Room;
	Instance.RoomTrn = Matrix;
	Instance.Transform = FTransform(Matrix);
	Instance.InvTransform = Instance.Transform.Inverse();
	Instance.bShouldInitialLoad = Room && Room->Attributes && Room->Attributes->bShouldInitialLoad;
	Instance.Collision = PlaceCollision(Room, Matrix);
	Instance.MinimapMesh = Room ? Room->GetMinimapTriangles() : FMinimapMeshData();
	for (FVector& Position : Instance.MinimapMesh.Pos)
	{
		Position = Matrix.TransformPosition(Position).ToVector();
	}
	for (FVector& Normal : Instance.MinimapMesh.Normal)
	{
		// TransformVector leaves out the translation, which would spoil a direction.
		Normal = Matrix.TransformVector(Normal).ToVector();
	}
	Instance.LandscapeVertexCounts = Room ? Room->LandscapeVertexCounts : TArray<int32>();
	Instance.LandscapeProperties = Room ? Room->LandscapeProperties : TArray<FRadudLandscapeModifierProperties>();
}

void ULevelGenMap::GrowMapBounds(const FBox& RoomBox)
{
	if (!RoomBox.IsValid)
	{
		// A room without collision has a zero box; stretching the map to the origin for it would
		// misplace everything that reads the bounds (centring, the landscape, lightning).
		return;
	}
	if (MapBounds.IsValid)
	{
		MapBounds.Min = MapBounds.Min.ComponentMin(RoomBox.Min);
		MapBounds.Max = MapBounds.Max.ComponentMax(RoomBox.Max);
	}
	else
	{
		MapBounds = RoomBox;
	}
}

// Appends the room and everything it brings, all tagged with the index the room is about to
// receive. Unlike SetupRoomInstance, it needs a Room that is not null. SkippedDoorIndex names the
// door used up by a join; INDEX_NONE keeps them all open.
int32 ULevelGenMap::AddRoomImpl(ULevelGenRoomInfo* Room, const FMatrix& Matrix, int32 SkippedDoorIndex)
{
	const int32 NewIndex = Rooms.Num();
	FLevelGenMapRoomInstance Instance;
	SetupRoomInstance(Instance, Room, Matrix);
	GrowMapBounds(Instance.Collision.AABB);
	Rooms.Add(MoveTemp(Instance));
	for (int32 DoorIndex = 0; DoorIndex < Room->Doors.Num(); ++DoorIndex)
	{
		if (DoorIndex == SkippedDoorIndex)
		{
			continue;
		}
		FLevelGenMapDoorInstance& Door = OpenDoors.AddDefaulted_GetRef();
		Door.Door = Room->Doors[DoorIndex];
		Door.RoomIndex = NewIndex;
		// The door's local matrix comes first and the room's second, which takes the door from
		// room space into map space.
		Door.Transform = Door.Door->TranformMtx * Matrix;
	}
	for (ULevelGenRoomLocator* Definition : Room->Locators)
	{
		FLevelGenMapLocatorInstance& Locator = Locators.AddDefaulted_GetRef();
		Locator.Locator = Definition;
		Locator.RoomIndex = NewIndex;
		Locator.Transform = FTransform(Definition->TranformMtx * Matrix);
	}
	const FTransform RoomTransform(Matrix);
	for (ULevelGenRoomObjectData* Definition : Room->ObjectDatas)
	{
		FLevelGenMapRoomObjectDataInstance& Data = ObjectDatas.AddDefaulted_GetRef();
		Data.ObjectData = Definition;
		Data.RoomIndex = NewIndex;
		Data.Transform = Definition->Transform * RoomTransform;
		Data.Parameters = Definition->Parameters;
	}
	return NewIndex;
}

int32 ULevelGenMap::AddRoom(ULevelGenRoomInfo* Room, const FMatrix& Matrix)
{
	return AddRoomImpl(Room, Matrix, INDEX_NONE);
}

// Finds the placement that brings the room's door onto the open door. With both doors unrotated,
// the room's at x 100 and the open one at x 500, the room's origin goes to -100, is turned to 100
// and lands at 600, while its door lands at 500.
FMatrix ULevelGenMap::CalculateRoomConnectTrn(const ULevelGenRoomInfo* Room, int32 OpenDoorIndex, int32 RoomDoorIndex) const
{
	const FMatrix& RoomDoor = Room->Doors[RoomDoorIndex]->TranformMtx;
	const FMatrix& OpenDoor = OpenDoors[OpenDoorIndex].Transform;
	// Half a turn about the vertical axis makes the two doors face each other.
	return RoomDoor.Inverse() * FRotationMatrix(FRotator(0.f, 180.f, 0.f)) * OpenDoor;
}

int32 ULevelGenMap::AddRoom(ULevelGenRoomInfo* Room, int32 OpenDoorIndex, int32 RoomDoorIndex)
{
	const FMatrix Matrix = CalculateRoomConnectTrn(Room, OpenDoorIndex, RoomDoorIndex);
	// The new room's doors go to the end of OpenDoors, so OpenDoorIndex still names the same door.
	const int32 NewIndex = AddRoomImpl(Room, Matrix, RoomDoorIndex);
	// A copy taken after AddRoomImpl: that call may reallocate OpenDoors, and the removal below
	// would leave a reference pointing at another door.
	FLevelGenMapDoorInstance Used = OpenDoors[OpenDoorIndex];
	Used.RoomIndexDest = NewIndex;
	UsedDoors.Add(Used);
	// Later open doors move down by one, so indices a caller kept beyond this one are stale.
	OpenDoors.RemoveAt(OpenDoorIndex);
	Rooms[NewIndex].ParentRoom = Used.RoomIndex;
	return NewIndex;
}

// Tests the placement before anything is added, so a false result leaves the map unchanged and
// OutRoomIndex at INDEX_NONE.
bool ULevelGenMap::AddRoomIfNotOverlapping(ULevelGenRoomInfo* Room, int32 OpenDoorIndex, int32 RoomDoorIndex, int32& OutRoomIndex)
{
	OutRoomIndex = INDEX_NONE;
	const FMeshCollision Candidate = PlaceCollision(Room, CalculateRoomConnectTrn(Room, OpenDoorIndex, RoomDoorIndex));
	// The owner always touches the new room at the door.
	const int32 Owner = OpenDoors[OpenDoorIndex].RoomIndex;
	for (int32 RoomIndex = 0; RoomIndex < Rooms.Num(); ++RoomIndex)
	{
		if (RoomIndex != Owner && CollisionsOverlap(Candidate, Rooms[RoomIndex].Collision, b2DCollisionsForRooms))
		{
			return false;
		}
	}
	OutRoomIndex = AddRoom(Room, OpenDoorIndex, RoomDoorIndex);
	return true;
}

void ULevelGenMap::CloseDoor(int32 OpenDoorIndex)
{
	ClosedDoors.Add(OpenDoors[OpenDoorIndex]);
	OpenDoors.RemoveAt(OpenDoorIndex);
}

void ULevelGenMap::CloseAllDoors()
{
	ClosedDoors.Append(OpenDoors);
	OpenDoors.Empty();
}

// Turns each used and closed door into a locator. Every call appends a full set again, so it
// belongs once at the end of assembly, when no more rooms are to be joined.
void ULevelGenMap::CreateLocatorsFromDoors()
{
	CloseAllDoors();
	auto AddDoorLocator = [this](const FLevelGenMapDoorInstance& Door, FName LocatorType)
	{
		ULevelGenRoomLocator* Definition = NewObject<ULevelGenRoomLocator>(this);
		Definition->Tranform = FTransform(Door.Transform);
		Definition->TranformMtx = Door.Transform;
		Definition->LocatorType = LocatorType;
		if (Door.Door)
		{
			Definition->LocatorAttributes = Door.Door->DoorAttributes;
			// Added after the attributes are copied, since that assignment would discard it.
			Definition->LocatorAttributes.Add(DoorTypeAttribute, Door.Door->DoorType.ToString());
		}
		FLevelGenMapLocatorInstance& Locator = Locators.AddDefaulted_GetRef();
		Locator.Locator = Definition;
		Locator.RoomIndex = Door.RoomIndex;
		Locator.ReferredRoomIndex = Door.RoomIndexDest;
		Locator.Transform = Definition->Tranform;
	};
	for (const FLevelGenMapDoorInstance& Door : UsedDoors)
	{
		AddDoorLocator(Door, UsedDoorLocatorType);
	}
	for (const FLevelGenMapDoorInstance& Door : ClosedDoors)
	{
		AddDoorLocator(Door, ClosedDoorLocatorType);
	}
}

// Indices must be valid and distinct: a repeated one would remove the locator that moved into the
// gap. For 1 and 4, entry 4 goes first and entry 1 is still in place.
void ULevelGenMap::RemoveLocators(const TArray<int32>& Indices)
{
	TArray<int32> Descending = Indices;
	// From the highest index down, so the lower ones stay valid.
	Descending.Sort([](int32 A, int32 B) { return A > B; });
	for (const int32 Index : Descending)
	{
		Locators.RemoveAt(Index);
	}
}

const TSet<int32>* ULevelGenMap::GetRoomNeighbors(int32 RoomIndex)
{
	if (!bRoomNeighborsBuilt)
	{
		bRoomNeighborsBuilt = true;
		RoomNeighbors.Empty();
		RoomNeighbors.SetNum(Rooms.Num());
		for (const FLevelGenMapDoorInstance& Door : UsedDoors)
		{
			if (Rooms.IsValidIndex(Door.RoomIndex) && Rooms.IsValidIndex(Door.RoomIndexDest))
			{
				// Each join is stored once, from the older room's side, so both directions are
				// entered here. Joins 0 to 1 and 1 to 2 give room 1 the neighbours 0 and 2.
				RoomNeighbors[Door.RoomIndex].Add(Door.RoomIndexDest);
				RoomNeighbors[Door.RoomIndexDest].Add(Door.RoomIndex);
			}
		}
	}
	return RoomNeighbors.IsValidIndex(RoomIndex) ? &RoomNeighbors[RoomIndex] : nullptr;
}

bool ULevelGenMap::CheckIfRoomNeighbors(int32 RoomA, int32 RoomB)
{
	const TSet<int32>* Neighbors = GetRoomNeighbors(RoomA);
	return Neighbors && Neighbors->Contains(RoomB);
}

// Adds the room itself and the rooms one door away, without emptying Out, so calls for several
// rooms can be gathered in one set. It scans the used doors directly and needs no neighbour sets.
void ULevelGenMap::CollectConnectedRooms(TSet<int32>& Out, int32 RoomIndex) const
{
	if (RoomIndex < 0)
	{
		return;
	}
	Out.Add(RoomIndex);
	for (const FLevelGenMapDoorInstance& Door : UsedDoors)
	{
		if (Door.RoomIndex == RoomIndex || Door.RoomIndexDest == RoomIndex)
		{
			Out.Add(Door.RoomIndex);
			Out.Add(Door.RoomIndexDest);
		}
	}
}

// The arrays are copied, but their entries still point to the same room, door and locator
// descriptions as the other map's. A null source changes nothing.
void ULevelGenMap::CopyProperties(const ULevelGenMap* Other)
{
	if (Other == nullptr)
	{
		return;
	}
	MapBounds = Other->MapBounds;
	Rooms = Other->Rooms;
	OpenDoors = Other->OpenDoors;
	UsedDoors = Other->UsedDoors;
	ClosedDoors = Other->ClosedDoors;
	Locators = Other->Locators;
	ObjectDatas = Other->ObjectDatas;
	b2DCollisionsForRooms = Other->b2DCollisionsForRooms;
}

void ULevelGenMap::Clear()
{
	// Keeps space for 96 rooms, so refilling the map up to that number needs no reallocation.
	Rooms.Empty(ClearedRoomCapacity);
	OpenDoors.Empty();
	UsedDoors.Empty();
}
