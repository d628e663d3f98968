#include "Game/LevelGen/LevelGenBaseActor.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"

ULevelGenRoomInfo* ALevelGenBaseActor::FindRoomInfo(const FString& RoomName) const
{
	const ULevelGenMap* Map = FinishedMap ? FinishedMap->MapData : nullptr;
	if (Map == nullptr)
	{
		return nullptr;
	}
	for (const FLevelGenMapRoomInstance& Instance : Map->Rooms)
	{
		if (Instance.Room != nullptr && Instance.Room->RoomName.Equals(RoomName, ESearchCase::CaseSensitive))
		{
			return Instance.Room;
		}
	}
	return nullptr;
}
