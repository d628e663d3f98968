#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/LevelGen/LevelGenRoomVolumes.h"
#include "LevelGenVolumeBase.generated.h"

// A volume of a room level whose shapes room extraction copies into the room description.
UCLASS(Abstract)
class QUILLARK_API ALevelGenVolumeBase : public AActor
{
	GENERATED_BODY()

public:
	// Triangle vertices in the volume's own space, three per triangle.
	UPROPERTY(EditAnywhere, Category = "Volume")
	TArray<FVector> TriPositions;

	UPROPERTY(EditAnywhere, Category = "Volume")
	FLevelGenRoomVolumes Volumes;

	// Counts for the room's collision.
	UPROPERTY(EditAnywhere, Category = "Volume")
	bool bIsGeometryVolume = true;

	// Counts for where players can go.
	UPROPERTY(EditAnywhere, Category = "Volume")
	bool bIsTraversalVolume = true;
};
