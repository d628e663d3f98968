#include "LevelGenMapIngame.h"

#include "LevelGenMap.h"
#include "LevelGenRoomInfo.h"
#include "LevelGenRoomStreamingActor.h"

int32 ULevelGenMapIngame::GetRoomCount() const
{
	return MapData ? MapData->Rooms.Num() : 0;
}

FString ULevelGenMapIngame::GetRoomName(int32 RoomIndex) const
{
	if (RoomIndex < 0 || RoomIndex >= GetRoomCount())
	{
		return TEXT("<unknown>");
	}
	const ULevelGenRoomInfo* Room = MapData->Rooms[RoomIndex].Room;
	return Room ? Room->RoomName : FString(TEXT("<unknown>"));
}

int32 ULevelGenMapIngame::GetPositionRoomIndex(const FVector& Position, int32 DefaultIndex) const
{
	for (int32 Index = 0; Index < GetRoomCount(); ++Index)
	{
		const FBox& Bounds = MapData->Rooms[Index].Collision.AABB;
		if (Bounds.IsValid && Bounds.IsInsideOrOn(Position))
		{
			return Index;
		}
	}
	return DefaultIndex;
}

int32 ULevelGenMapIngame::GetLevelRoomIndex(const ULevel* Level) const
{
	if (Level == nullptr)
	{
		return -1;
	}
	for (int32 Index = 0; Index < RoomLevels.Num(); ++Index)
	{
		const ALevelGenRoomStreamingActor* Room = RoomLevels[Index];
		if (IsValid(Room) && Room->StreamingHandles.ContainsByPredicate([Level](const FLevelChunk& Chunk) { return Chunk.FullLevel == Level; }))
		{
			return Index;
		}
	}
	return -1;
}

FBox ULevelGenMapIngame::GetMapBounds() const
{
	return MapData ? MapData->MapBounds : FBox(ForceInit);
}

ALevelGenRoomStreamingActor* ULevelGenMapIngame::GetRoomStreamingActor(int32 RoomIndex) const
{
	return RoomLevels.IsValidIndex(RoomIndex) ? RoomLevels[RoomIndex] : nullptr;
}
