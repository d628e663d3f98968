#include "LevelGenRoomLocatorActor.h"

#include "Game/LevelGen/LevelGenRoomLocator.h"

ALevelGenRoomLocatorActor::ALevelGenRoomLocatorActor()
{
	Info = CreateDefaultSubobject<ULevelGenRoomLocator>(TEXT("Locator0"));
}
