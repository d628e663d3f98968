#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"

FLevelGenMapRoomObjectDataHandle ULevelGenRoomObjectDataComponent::GetDataHandle()
{
	FLevelGenMapRoomObjectDataHandle Handle;
	Handle.Id = DataId;
	Handle.RoomIndex = RoomIndex;
	Handle.SourceComp = this;
	Handle.SourceGuid = Guid;
	return Handle;
}
