#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenVolumeBase.h"
#include "LevelGenRoomVolume.generated.h"

// The room's collision and traversal shapes.
UCLASS()
class QUILLARK_API ALevelGenRoomVolume : public ALevelGenVolumeBase
{
	GENERATED_BODY()
};
