#include "LevelGenRoomLocatorArrayActor.h"

#include "Game/LevelGen/LevelGenRoomLocator.h"

ALevelGenRoomLocatorArrayActor::ALevelGenRoomLocatorArrayActor()
{
	Info = CreateDefaultSubobject<ULevelGenRoomLocator>(TEXT("Locator0"));
}
