#include "RadudDebugInfo.h"

void URadudDebugInfo::SetAllRoomInfos(ULevelGenRoomInfos* RoomInfos)
{
	AllRoomInfos = RoomInfos;
}

void URadudDebugInfo::DebugGenerationStart(int32 Seed)
{
	RandomSeed = Seed;
}

void URadudDebugInfo::DebugGenerationEnd(ULevelGenMap* Map)
{
	FinalMap = Map;
}

bool URadudDebugInfo::ConsumeRegenerateRequest()
{
	const bool bRequested = bRegenerateRequested;
	bRegenerateRequested = false;
	return bRequested;
}
