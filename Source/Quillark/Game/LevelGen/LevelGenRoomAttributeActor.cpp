/*
 * Gives each attribute actor its own attributes object at construction.
 */
#include "LevelGenRoomAttributeActor.h"

#include "Game/LevelGen/LevelGenRoomAttributes.h"

ALevelGenRoomAttributeActor::ALevelGenRoomAttributeActor()
{
	Attributes = CreateDefaultSubobject<ULevelGenRoomAttributes>(TEXT("Attributes0"));
}
