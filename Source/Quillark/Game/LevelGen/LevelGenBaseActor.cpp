#include "LevelGenBaseActor.h"

#include "LevelGenMapIngame.h"

void ALevelGenBaseActor::BeginPlay()
{
	bIsClient = GetNetMode() == NM_Client;
	Super::BeginPlay();
}

void ALevelGenBaseActor::SetMapDataReceivedFromServer(ULevelGenMap* Map)
{
	if (FinishedMap == nullptr)
	{
		FinishedMap = NewObject<ULevelGenMapIngame>(this);
	}
	FinishedMap->MapData = Map;
}
