// The room tracker's rooms by doors.
#include "Game/Components/RoomTrackerComponent.h"

#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Spawning/RoomOverseer.h"

namespace RoomTrackerDoorsImpl
{
	// Door points are kept this far above the door; a door this far above or below the owner is
	// not crossed.
	constexpr float DoorRaise = 300.f;
	// The height test uses the raised point: a door at height 0 is tested at 300, so an owner
	// between 0 and 600 can cross it.
	constexpr float DoorHeightTolerance = 300.f;

	FTransform RaisedDoor(const FLevelGenMapDoorInstance& Door)
	{
		FTransform Transform(Door.Transform);
		Transform.AddToTranslation(FVector(0.f, 0.f, DoorRaise));
		return Transform;
	}

	// The index of the door nearest to Location (the first of equals), or INDEX_NONE.
	int32 Nearest(const TArray<FTransform>& Doors, const FVector& Location, float& OutDistance)
	{
		int32 Best = INDEX_NONE;
		float BestSq = 0.f;
		for (int32 Index = 0; Index < Doors.Num(); ++Index)
		{
			const float DistSq = FVector::DistSquared(Doors[Index].GetLocation(), Location);
			if (Best == INDEX_NONE || DistSq < BestSq)
			{
				Best = Index;
				BestSq = DistSq;
			}
		}
		// -1 marks an empty list, since 0 is a real distance.
		OutDistance = Best == INDEX_NONE ? -1.f : FMath::Sqrt(BestSq);
		return Best;
	}
}

void URoomTrackerComponent::UpdateRoomByDoors()
{
	if (!IsValid(CachedGameState) || ARoomOverseer::IsSingleRoomPIE(this))
	{
		EnterDistance = -1.f;
		ExitDistance = -1.f;
		if (IsValid(CachedGameState))
		{
			CurrentRoomIndex = 0;
		}
		return;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const ULevelGenMap* MapData = IsValid(Map) ? Map->MapData : nullptr;
	if (MapData == nullptr)
	{
		EnterDistance = -1.f;
		ExitDistance = -1.f;
		return;
	}
	const USceneComponent* Root = GetOwner() != nullptr ? GetOwner()->GetRootComponent() : nullptr;
	const FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const int32 AtPosition = Map->GetPositionRoomIndex(Location, -1);
	const int32 Crossed = CurrentRoomIndex < 0 ? AtPosition : FindCrossedRoom(Location);
	int32 NewRoom = AtPosition;
	if (AtPosition != Crossed)
	{
		// A position query that still answers the current or previous room is taken as lagging,
		// and the doors decide. Walking from room 4 into 5 gives AtPosition 4 and Crossed 5, so
		// the room becomes 5; on the next tick 4 is the previous room and the doors still say 5.
		if (AtPosition == CurrentRoomIndex || AtPosition == PrevRoomIndex)
		{
			NewRoom = Crossed;
		}
		else
		{
			// A third room: the history no longer holds.
			PrevRoomIndex = -1;
			// The block below then records -1 as the previous room, so no door is taken for the
			// one back to the old room.
			CurrentRoomIndex = -1;
		}
	}
	if (NewRoom != CurrentRoomIndex)
	{
		PrevRoomIndex = CurrentRoomIndex;
		CurrentRoomIndex = NewRoom;
		ClassifyDoors(*MapData);
	}
	UpdateDoorDistances(Location, *MapData);
}

// Finds the room behind a door the owner has passed, or returns the current room. A door's X axis
// is read as pointing from RoomIndex to RoomIndexDest: with a door from 2 to 3 and the owner in 2,
// a positive dot product gives 3 and ends the walk, a negative one gives 2 and the walk goes on.
// The map is used unchecked, so the caller must have found one first.
int32 URoomTrackerComponent::FindCrossedRoom(const FVector& Location) const
{
	using namespace RoomTrackerDoorsImpl;
	const TArray<FLevelGenMapDoorInstance>& Used = UBiomeManager::GetCurrentBiomeMap(this)->MapData->UsedDoors;
	auto Walk = [&](const TArray<FTransform>& Doors, const TArray<int32>& Indices, int32& OutRoom)
	{
		for (int32 Index = 0; Index < Doors.Num(); ++Index)
		{
			const FVector DoorPoint = Doors[Index].GetLocation();
			if (FMath::Abs(DoorPoint.Z - Location.Z) > DoorHeightTolerance || !Used.IsValidIndex(Indices[Index]))
			{
				continue;
			}
			const float Side = FVector::DotProduct(Location - DoorPoint, Doors[Index].GetUnitAxis(EAxis::X));
			const FLevelGenMapDoorInstance& Door = Used[Indices[Index]];
			OutRoom = Side > 0.f ? Door.RoomIndexDest : Side < 0.f ? Door.RoomIndex : OutRoom;
			if (OutRoom != CurrentRoomIndex)
			{
				return true;
			}
		}
		return false;
	};
	int32 Crossed = CurrentRoomIndex;
	if (!Walk(CurrentDoorTransforms, CurrentDoorIndices, Crossed))
	{
		Walk(PrevDoorTransforms, PrevDoorIndices, Crossed);
	}
	return Crossed;
}

// Splits the doors touching the current room by the room on their other side: with current 5 and
// previous 4, a door from 4 to 5 is an entry and one from 5 to 6 an exit. Both room indices must
// be set before the call. Transforms and indices are added in step, so one position means the same
// door in both arrays.
void URoomTrackerComponent::ClassifyDoors(const ULevelGenMap& Map)
{
	CurrentDoorTransforms.Reset();
	PrevDoorTransforms.Reset();
	CurrentDoorIndices.Reset();
	PrevDoorIndices.Reset();
	if (CurrentRoomIndex == -1)
	{
		return;
	}
	for (int32 Index = 0; Index < Map.UsedDoors.Num(); ++Index)
	{
		const FLevelGenMapDoorInstance& Door = Map.UsedDoors[Index];
		const bool bFromHere = Door.RoomIndex == CurrentRoomIndex;
		if (!bFromHere && Door.RoomIndexDest != CurrentRoomIndex)
		{
			continue;
		}
		const int32 OtherSide = bFromHere ? Door.RoomIndexDest : Door.RoomIndex;
		const bool bEntry = OtherSide == PrevRoomIndex;
		(bEntry ? PrevDoorTransforms : CurrentDoorTransforms).Add(RoomTrackerDoorsImpl::RaisedDoor(Door));
		(bEntry ? PrevDoorIndices : CurrentDoorIndices).Add(Index);
	}
}

void URoomTrackerComponent::UpdateDoorDistances(const FVector& Location, const ULevelGenMap& Map)
{
	const int32 Exit = RoomTrackerDoorsImpl::Nearest(CurrentDoorTransforms, Location, ExitDistance);
	// Stays -1 when the room has no exit; otherwise the room behind the nearest exit is taken as
	// the next one.
	NextRoomIndex = -1;
	if (Exit != INDEX_NONE && Map.UsedDoors.IsValidIndex(CurrentDoorIndices[Exit]))
	{
		const FLevelGenMapDoorInstance& Door = Map.UsedDoors[CurrentDoorIndices[Exit]];
		NextRoomIndex = Door.RoomIndex != CurrentRoomIndex ? Door.RoomIndex : Door.RoomIndexDest;
	}
	RoomTrackerDoorsImpl::Nearest(PrevDoorTransforms, Location, EnterDistance);
}
