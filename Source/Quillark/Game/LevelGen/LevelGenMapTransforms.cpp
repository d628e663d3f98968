// The level map's transforms: centring, rebasing the start room and tree limiters.
#include "Game/LevelGen/LevelGenMap.h"

#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Math/Matrix.h"

namespace
{
	// Rebasing moves a part with origin X and rotation Q about the pivot, dropping its scale.
	struct FMapRebase
	{
		// The point that parts turn about; RebaseStartRoom passes the start room's old origin.
		FVector Pivot;
		// Where the pivot itself lands, since its own offset is zero.
		FVector Location;
		FRotator DeltaRotation;

		FTransform Move(const FVector& Origin, const FRotator& Rotation) const
		{
			// The offset from the pivot is turned, then added to Location. With Pivot (100,0,0),
			// Location zero and a yaw of 90, an origin of (300,0,0) has offset (200,0,0) and lands
			// at (0,200,0).
			return FTransform((Rotation + DeltaRotation).Quaternion(), Location + DeltaRotation.RotateVector(Origin - Pivot), FVector(1.f));
		}

		FMatrix MoveMatrix(const FMatrix& Matrix) const { return Move(Matrix.GetOrigin(), Matrix.Rotator()).ToMatrixWithScale(); }
		FTransform MoveTransform(const FTransform& Transform) const { return Move(Transform.GetLocation(), Transform.Rotator()); }
	};
}

// Moves the rooms, doors, locators, object data and bounds together, so they stay aligned. Tree
// limiters are not touched here; TransformTreeLimiters moves those.
void ULevelGenMap::ApplyTransform(const FTransform& T)
{
	// M carries no scale, while the bounds, collision, locators and object data take T whole. The
	// two agree only for a T of unit scale, which is what CenterMap passes.
	const FMatrix M = T.ToMatrixNoScale();
	MapBounds = MapBounds.TransformBy(T);
	for (FLevelGenMapRoomInstance& Room : Rooms)
	{
		// The room's own matrix comes first, then the map's move. Transform and InvTransform are
		// derived from the result, so they must follow it.
		Room.RoomTrn = Room.RoomTrn * M;
		Room.Transform = FTransform(Room.RoomTrn);
		Room.InvTransform = Room.Transform.Inverse();
		Room.Collision.AABB = Room.Collision.AABB.TransformBy(T);
		for (FVector& Vertex : Room.Collision.Tris)
		{
			Vertex = T.TransformPosition(Vertex);
		}
		for (FVector& Position : Room.MinimapMesh.Pos)
		{
			Position = M.TransformPosition(Position).ToVector();
		}
		for (FVector& Normal : Room.MinimapMesh.Normal)
		{
			// Transformed as a direction, so the translation leaves normals alone.
			Normal = M.TransformVector(Normal).ToVector();
		}
	}
	for (TArray<FLevelGenMapDoorInstance>* Doors : {&OpenDoors, &UsedDoors, &ClosedDoors})
	{
		for (FLevelGenMapDoorInstance& Door : *Doors)
		{
			Door.Transform = Door.Transform * M;
		}
	}
	for (FLevelGenMapLocatorInstance& Locator : Locators)
	{
		Locator.Transform = Locator.Transform * T;
	}
	for (FLevelGenMapRoomObjectDataInstance& Data : ObjectDatas)
	{
		Data.Transform = Data.Transform * T;
	}
}

void ULevelGenMap::CenterMap(const FVector& Fraction)
{
	if (!MapBounds.IsValid)
	{
		return;
	}
	// Fraction picks a point of the bounds per axis: 0 is the minimum, 1 the maximum. Bounds from
	// (0,0,0) to (1000,400,200) with (0.5,0.5,0) give (500,200,0), which the move by its negative
	// brings to the world origin.
	const FVector Point = MapBounds.Min + (MapBounds.Max - MapBounds.Min) * Fraction;
	ApplyTransform(FTransform(FQuat::Identity, -Point, FVector(1.f)));
}

void ULevelGenMap::RebaseStartRoom(FString RoomName, FVector DesiredRoomLocation, FRotator DesiredRoomRotation)
{
	const FLevelGenMapRoomInstance* Start = Rooms.FindByPredicate([&RoomName](const FLevelGenMapRoomInstance& Room) {
		return Room.Room && Room.Room->RoomName.Equals(RoomName, ESearchCase::IgnoreCase);
	});
	if (Start == nullptr)
	{
		// The pivot and the offsets exist only for a room of that name; the map stays usable as it is.
		return;
	}
	// Held by value and computed before the loop, because Start points into Rooms and its matrix
	// is replaced there.
	const FMapRebase Rebase{Start->RoomTrn.GetOrigin(), DesiredRoomLocation, DesiredRoomRotation - Start->RoomTrn.Rotator()};
	// Emptied first, so the bounds regrow from the moved rooms alone.
	MapBounds = FBox(ForceInit);
	for (FLevelGenMapRoomInstance& Room : Rooms)
	{
		if (Room.Room == nullptr)
		{
			// Nothing to rebuild its collision and minimap from.
			continue;
		}
		SetupRoomInstance(Room, Room.Room, Rebase.MoveMatrix(Room.RoomTrn));
		GrowMapBounds(Room.Collision.AABB);
	}
	for (FLevelGenMapLocatorInstance& Locator : Locators)
	{
		Locator.Transform = Rebase.MoveTransform(Locator.Transform);
	}
	for (TArray<FLevelGenMapDoorInstance>* Doors : {&OpenDoors, &UsedDoors, &ClosedDoors})
	{
		for (FLevelGenMapDoorInstance& Door : *Doors)
		{
			Door.Transform = Rebase.MoveMatrix(Door.Transform);
		}
	}
	for (FLevelGenMapRoomObjectDataInstance& Data : ObjectDatas)
	{
		Data.Transform = Rebase.MoveTransform(Data.Transform);
	}
}

void ULevelGenMap::AddTreeGenerationLimiter(const FBox& Limiter)
{
	TreeGenerationLimiters.Add(FCollisionMesh(Limiter, FTransform::Identity));
}

void ULevelGenMap::TransformTreeLimiters(FVector Location, FRotator Rotation)
{
	const FTransform Transform(Rotation.Quaternion(), Location, FVector(1.f));
	for (FCollisionMesh& Limiter : TreeGenerationLimiters)
	{
		// TransformBy yields a moved mesh, so repeated calls add up rather than start from the
		// original place.
		Limiter = Limiter.TransformBy(Transform);
	}
}
