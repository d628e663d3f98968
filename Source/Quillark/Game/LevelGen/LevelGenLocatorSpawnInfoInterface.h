#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "LevelGenLocatorSpawnInfoInterface.generated.h"

class ULevelGenRoomLocator;

UINTERFACE(MinimalAPI)
class QUILLARK_API ULevelGenLocatorSpawnInfoInterface : public UInterface
{
	GENERATED_BODY()
};

// A component the level generator tells where it spawned its actor: the room, the spawn's index
// in that room and the room locator it stands at.
class QUILLARK_API ILevelGenLocatorSpawnInfoInterface
{
	GENERATED_BODY()

public:
	virtual void SetRadudSpawnInfo(int32 RoomIndex, int32 SpawnIndex, ULevelGenRoomLocator* Locator) = 0;
};
