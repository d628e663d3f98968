#include "LevelGenBaseActor.h"

#include "LevelGenMapIngame.h"
#include "LevelGenRoomInfo.h"
#include "LevelGenRoomInfos.h"
#include "UObject/Package.h"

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

void ALevelGenBaseActor::SetRandomSeed(int32 NewSeed)
{
	Random.Initialize(NewSeed);
}

void ALevelGenBaseActor::CreateRoomInfos(const TArray<ULevelGenRoomInfo*>& Rooms)
{
	RoomInfos = NewObject<ULevelGenRoomInfos>(GetTransientPackage());
	for (ULevelGenRoomInfo* Room : Rooms)
	{
		RoomInfos->AddRoom(Room);
	}
}

void ALevelGenBaseActor::RunLevelGeneration()
{
	bGenerationRunReturned.store(false);
	Random.Reset();
	ULevelGenMap* Map = GenerateMap();
	if (FinishedMap == nullptr)
	{
		FinishedMap = NewObject<ULevelGenMapIngame>(this);
	}
	if (FinishedMap->MapData == nullptr)
	{
		FinishedMap->MapData = Map;
	}
	bGenerationRunReturned.store(true);
}

void ALevelGenBaseActor::RegenerateLevel()
{
	bSyncDisabled = true;
	RunLevelGeneration();
	bSyncDisabled = false;
}

void ALevelGenBaseActor::ConsiderYieldToGameThread()
{
	if (!bSyncDisabled)
	{
		++YieldPointCount;
	}
}
