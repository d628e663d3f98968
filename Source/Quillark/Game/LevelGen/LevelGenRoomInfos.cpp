#include "LevelGenRoomInfos.h"

#include "LevelGenRoomInfo.h"

void ULevelGenRoomInfos::AddRoom(ULevelGenRoomInfo* Room)
{
	if (Room == nullptr)
	{
		return;
	}
	Infos.Add(Room);
	NameToRoom.Add(Room->RoomName, Room);
}

ULevelGenRoomInfo* ULevelGenRoomInfos::FindRoom(const FString& RoomName) const
{
	ULevelGenRoomInfo* const* Found = NameToRoom.Find(RoomName);
	return Found ? *Found : nullptr;
}

void ULevelGenRoomInfos::Sort()
{
	Infos.Sort([](const ULevelGenRoomInfo& A, const ULevelGenRoomInfo& B) { return A.RoomName.Compare(B.RoomName, ESearchCase::IgnoreCase) < 0; });
}
