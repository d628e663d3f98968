/*
 * Answers questions about the placed map during play: which room holds a point, level or actor,
 * which neighbour is closest, and where its doors and teleport points lie. The index into
 * MapData->Rooms ties everything together; RoomLevels is looked up by the same index, and -1
 * stands for no room. Point lookups go through BoundsTree, which is consulted only once
 * RebuildSpatialStructures has built it for the current MapData, while the other map queries read
 * MapData directly. Apart from that, it holds weak references to actors that are to be destroyed
 * at shutdown.
 */
#include "LevelGenMapIngame.h"

#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "GameFramework/Actor.h"
#include "LevelGenMap.h"
#include "LevelGenRoomInfo.h"
#include "LevelGenRoomLocator.h"
#include "LevelGenRoomStreamingActor.h"

namespace
{
	// How far out of its door a room's fallback teleport point lies.
	constexpr float DoorTeleportDistance = 200.f;

	float SquaredDistanceToBox(const FVector& Point, const FBox& Box)
	{
		// Clamping gives the nearest point of the box, so a point inside has distance 0. For a box
		// from 0 to 100 on each axis, the point (150, 50, 0) clamps to (100, 50, 0) and yields
		// 2500.
		const FVector Clamped(FMath::Clamp(Point.X, Box.Min.X, Box.Max.X), FMath::Clamp(Point.Y, Box.Min.Y, Box.Max.Y),
			FMath::Clamp(Point.Z, Box.Min.Z, Box.Max.Z));
		return (Point - Clamped).SizeSquared();
	}
}

void ULevelGenMapIngame::RebuildSpatialStructures()
{
	BoundsTree.Rebuild(MapData);
}

bool ULevelGenMapIngame::IsBoundsTreeCurrent() const
{
	// Only the map pointer is compared. After rooms of the same map are added or moved, this stays
	// true, so the tree must be rebuilt explicitly.
	return MapData != nullptr && BoundsTree.Map == MapData;
}

int32 ULevelGenMapIngame::GetRoomCount() const
{
	return MapData ? MapData->Rooms.Num() : 0;
}

FString ULevelGenMapIngame::GetRoomName(int32 RoomIndex) const
{
	// Without a map the count is 0 and every index fails, so this test also guards the MapData
	// access below.
	if (RoomIndex < 0 || RoomIndex >= GetRoomCount())
	{
		return TEXT("<unknown>");
	}
	const ULevelGenRoomInfo* Room = MapData->Rooms[RoomIndex].Room;
	return Room ? Room->RoomName : FString(TEXT("<unknown>"));
}

int32 ULevelGenMapIngame::GetPositionRoomIndex(const FVector& Position, int32 DesiredRoom) const
{
	return IsBoundsTreeCurrent() ? BoundsTree.GetRoomIndexAtPosition(Position, DesiredRoom) : -1;
}

TArray<int32> ULevelGenMapIngame::GetPositionRoomIndexes(const FVector& Position) const
{
	TArray<int32> Rooms;
	if (IsBoundsTreeCurrent())
	{
		BoundsTree.GetRoomIndicesAtPosition(Position, Rooms);
	}
	return Rooms;
}

int32 ULevelGenMapIngame::GetClosestRoomIndex(const FVector& Position) const
{
	int32 Closest = -1;
	float ClosestDistance = 3.4028235e38f;
	for (int32 Index = 0; Index < GetRoomCount(); ++Index)
	{
		const float Distance = SquaredDistanceToBox(Position, MapData->Rooms[Index].Collision.AABB);
		// Strictly less, so on a tie the lowest index wins, as when the point lies inside two
		// overlapping boxes. With no rooms the result stays -1.
		if (Distance < ClosestDistance)
		{
			Closest = Index;
			ClosestDistance = Distance;
		}
	}
	return Closest;
}

int32 ULevelGenMapIngame::GetLevelRoomIndex(const ULevel* Level) const
{
	if (Level == nullptr)
	{
		return -1;
	}
	for (const ALevelGenRoomStreamingActor* Room : RoomLevels)
	{
		// Entries can be null or already being destroyed, so they are skipped before use.
		if (IsValid(Room) && Room->ContainsLevel(Level))
		{
			return Room->RoomIndex;
		}
	}
	return -1;
}

int32 ULevelGenMapIngame::GetActorRoomIndex(const AActor* Actor) const
{
	return Actor != nullptr ? GetLevelRoomIndex(Actor->GetLevel()) : -1;
}

FString ULevelGenMapIngame::GetActorRoomName(const AActor* Actor) const
{
	return GetRoomName(GetActorRoomIndex(Actor));
}

int32 ULevelGenMapIngame::DetermineActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex) const
{
	if (Actor == nullptr || Actor->IsPendingKillPending())
	{
		return -1;
	}
	const USceneComponent* Root = Actor->GetRootComponent();
	// Position goes first because an actor can leave the room whose level owns it; the preferred
	// room is handed on to the tree. An actor without a root component is looked up at the world
	// origin.
	const int32 ByPosition = GetPositionRoomIndex(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector, PreferredRoomIndex);
	// The owning level decides when the point is in no room or the tree is not current.
	return ByPosition != -1 ? ByPosition : GetActorRoomIndex(Actor);
}

int32 ULevelGenMapIngame::GetRoomIndexByName(const FString& RoomName) const
{
	for (int32 Index = 0; Index < GetRoomCount(); ++Index)
	{
		const ULevelGenRoomInfo* Room = MapData->Rooms[Index].Room;
		if (Room != nullptr && Room->RoomName.Equals(RoomName, ESearchCase::IgnoreCase))
		{
			return Index;
		}
	}
	return -1;
}

FTransform ULevelGenMapIngame::GetRoomTransform(int32 RoomIndex) const
{
	return RoomIndex >= 0 && RoomIndex < GetRoomCount() ? FTransform(MapData->Rooms[RoomIndex].RoomTrn) : FTransform::Identity;
}

bool ULevelGenMapIngame::GetRoomTransformByName(const FString& RoomName, FTransform& OutTransform) const
{
	const int32 RoomIndex = GetRoomIndexByName(RoomName);
	// Written even when the name is not found, then as identity, so callers must test the result.
	OutTransform = GetRoomTransform(RoomIndex);
	return RoomIndex != -1;
}

int32 ULevelGenMapIngame::GetClosestNeighborIndex(int32 CurrentRoom) const
{
	if (CurrentRoom < 0 || CurrentRoom >= GetRoomCount())
	{
		return -1;
	}
	const TSet<int32>* Neighbors = MapData->GetRoomNeighbors(CurrentRoom);
	if (Neighbors == nullptr)
	{
		return -1;
	}
	const FVector Centre = MapData->Rooms[CurrentRoom].Collision.AABB.GetCenter();
	int32 Closest = -1;
	float ClosestDistance = 3.4028235e38f;
	for (const int32 Neighbor : *Neighbors)
	{
		// Measured from this room's centre to the neighbour's box, not to its centre. A neighbour
		// spanning 100 to 900 along one axis from that centre counts as 100 away, not 500.
		const float Distance = SquaredDistanceToBox(Centre, MapData->Rooms[Neighbor].Collision.AABB);
		if (Distance < ClosestDistance)
		{
			Closest = Neighbor;
			ClosestDistance = Distance;
		}
	}
	return Closest;
}

bool ULevelGenMapIngame::GetExitDoorLocation(int32 RoomIndex, int32 NextRoomIndex, float OffsetFromDoor, FVector& Outlocation, FRotator& OutRotation) const
{
	if (MapData == nullptr || RoomIndex == -1)
	{
		return false;
	}
	for (const FLevelGenMapDoorInstance& Door : MapData->UsedDoors)
	{
		// A connection is stored once, under the room that owns the door, so both directions must
		// be matched.
		const bool bForward = Door.RoomIndex == RoomIndex && Door.RoomIndexDest == NextRoomIndex;
		const bool bBackward = Door.RoomIndex == NextRoomIndex && Door.RoomIndexDest == RoomIndex;
		if (bForward || bBackward)
		{
			const FTransform Transform(Door.Transform);
			// A door faces out of the room that owns it.
			const FVector Out = Transform.GetUnitAxis(EAxis::X) * (Door.RoomIndex == NextRoomIndex ? -1.f : 1.f);
			Outlocation = Transform.GetTranslation() + Out * OffsetFromDoor;
			OutRotation = Transform.Rotator();
			return true;
		}
	}
	return false;
}

bool ULevelGenMapIngame::GetRoomTeleportLocation(int32 RoomIndex, FVector& Outlocation, FRotator& OutRotation) const
{
	if (MapData == nullptr || RoomIndex == -1)
	{
		return false;
	}
	for (const FLevelGenMapLocatorInstance& Locator : MapData->Locators)
	{
		const bool bEmptyDoor = Locator.Locator != nullptr && Locator.Locator->LocatorAttributes.Contains(TEXT("Emptydoor"));
		// The first suitable locator in map order wins; one without a description counts as
		// suitable.
		if (!bEmptyDoor && Locator.RoomIndex == RoomIndex)
		{
			Outlocation = Locator.Transform.GetTranslation();
			OutRotation = Locator.Transform.Rotator();
			return true;
		}
	}
	// Reached only when no locator served. If no connection touches the room either, the outputs
	// stay untouched.
	for (const FLevelGenMapDoorInstance& Door : MapData->UsedDoors)
	{
		if (Door.RoomIndex == RoomIndex || Door.RoomIndexDest == RoomIndex)
		{
			const FTransform Transform(Door.Transform);
			Outlocation = Transform.GetTranslation() + Transform.GetUnitAxis(EAxis::X) * DoorTeleportDistance;
			OutRotation = Transform.Rotator();
			return true;
		}
	}
	return false;
}

FBox ULevelGenMapIngame::GetMapBounds() const
{
	return MapData ? MapData->MapBounds : FBox(ForceInit);
}

ALevelGenRoomStreamingActor* ULevelGenMapIngame::GetRoomStreamingActor(int32 RoomIndex) const
{
	return RoomLevels.IsValidIndex(RoomIndex) ? RoomLevels[RoomIndex] : nullptr;
}

ALevelGenRoomStreamingActor* ULevelGenMapIngame::GetRoomStreamingActorByIndex(int32 RoomIndex) const
{
	ALevelGenRoomStreamingActor* Room = GetRoomStreamingActor(RoomIndex);
	// Unlike GetRoomStreamingActor, this turns an actor that is being destroyed into null.
	return IsValid(Room) ? Room : nullptr;
}

void ULevelGenMapIngame::RegisterActorForShutdownCleanup(AActor* Actor)
{
	CleanupActors.Add(Actor);
}

void ULevelGenMapIngame::DestroyRegisteredShutdownActors()
{
	// Taken first: destroying an actor may register or destroy others.
	TArray<TWeakObjectPtr<AActor>> Actors = MoveTemp(CleanupActors);
	CleanupActors.Reset();
	for (const TWeakObjectPtr<AActor>& Actor : Actors)
	{
		// The references are weak, so an actor destroyed since it was registered yields null and
		// is passed over.
		if (AActor* Live = Actor.Get())
		{
			Live->Destroy();
		}
	}
}
