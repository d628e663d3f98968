#include "LevelGenMap.h"

#include "LevelGenRoomInfo.h"

void ULevelGenMap::SetupRoomInstance(FLevelGenMapRoomInstance& Instance, ULevelGenRoomInfo* RoomInfo, const FMatrix& RoomTrn)
{
	Instance.Room = RoomInfo;
	Instance.RoomTrn = RoomTrn;
	Instance.Transform = FTransform(RoomTrn);
}
