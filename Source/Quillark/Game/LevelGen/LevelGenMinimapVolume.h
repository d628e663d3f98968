#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenVolumeBase.h"
#include "LevelGenMinimapVolume.generated.h"

// The room's shape on the minimap.
UCLASS()
class QUILLARK_API ALevelGenMinimapVolume : public ALevelGenVolumeBase
{
	GENERATED_BODY()
};
