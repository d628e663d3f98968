/*
 * Creates the two data components of a room and passes the room's id to both, skipping a set that
 * is missing.
 */
#include "TGGIData.h"

#include "TGGIDataComponent.h"

ATGGIData::ATGGIData()
{
	PrimaryActorTick.bCanEverTick = false;
	DiffuseData = CreateDefaultSubobject<UTGGIDataComponent>(TEXT("DiffuseData"));
	ReflectionData = CreateDefaultSubobject<UTGGIDataComponent>(TEXT("ReflectionData"));
}

void ATGGIData::SetRoomId(int32 RoomId)
{
	for (UTGGIDataComponent* Data : {DiffuseData, ReflectionData})
	{
		if (Data != nullptr)
		{
			Data->SetRoomId(RoomId);
		}
	}
}
