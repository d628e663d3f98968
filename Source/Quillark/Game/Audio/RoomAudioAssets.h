#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "UObject/SoftObjectPath.h"

// What the room acoustics read of content: assets loaded by path, and a map room's attributes.
namespace RoomAudioAssets
{
	// The object of the path, loaded now when it is not yet; null when it is missing, dying or of
	// another class.
	template <typename T>
	T* LoadAs(const FSoftObjectPath& Path)
	{
		T* Loaded = Path.IsValid() ? Cast<T>(UAssetManager::GetStreamableManager().LoadSynchronous(Path)) : nullptr;
		return IsValid(Loaded) ? Loaded : nullptr;
	}

	// The attributes of the map's room, null for an index outside the map or a room without them.
	inline ULevelGenRoomAttributes* RoomAttributes(const ULevelGenMap& Map, int32 Room)
	{
		const ULevelGenRoomInfo* Info = Map.Rooms.IsValidIndex(Room) ? Map.Rooms[Room].Room : nullptr;
		return IsValid(Info) && IsValid(Info->Attributes) ? Info->Attributes : nullptr;
	}
}
