#include "LevelGenRoomInfos.h"

#include "LevelGenRoomInfo.h"

namespace
{
	// The first slot whose name does not order before Name, ignoring case.
	int32 LowerBoundByName(const TArray<ULevelGenRoomInfo*>& Rooms, const FString& Name)
	{
		int32 First = 0;
		for (int32 Count = Rooms.Num(); Count > 0;)
		{
			const int32 Half = Count / 2;
			if (Rooms[First + Half]->RoomName.Compare(Name, ESearchCase::IgnoreCase) < 0)
			{
				First += Half + 1;
				Count -= Half + 1;
			}
			else
			{
				Count = Half;
			}
		}
		return First;
	}
}

void ULevelGenRoomInfos::AddRoom(ULevelGenRoomInfo* Room)
{
	if (Room == nullptr)
	{
		return;
	}
	Infos.Add(Room);
	NameToRoom.Add(Room->RoomName, Room);
	// A name already held keeps its slot, which takes the room the name resolves to now; a new
	// name takes its place in name order.
	const int32 Slot = FindNamedRoomSlot(Room->RoomName);
	if (Slot != INDEX_NONE)
	{
		NamedRooms[Slot] = FindRoom(Room->RoomName);
		return;
	}
	NamedRooms.Insert(Room, LowerBoundByName(NamedRooms, Room->RoomName));
}

int32 ULevelGenRoomInfos::FindNamedRoomSlot(const FString& RoomName) const
{
	const int32 Slot = LowerBoundByName(NamedRooms, RoomName);
	return NamedRooms.IsValidIndex(Slot) && NamedRooms[Slot]->RoomName.Compare(RoomName, ESearchCase::IgnoreCase) == 0 ? Slot : INDEX_NONE;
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
