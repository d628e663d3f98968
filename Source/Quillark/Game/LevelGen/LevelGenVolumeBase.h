#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "Game/LevelGen/LevelGenRoomVolumes.h"
#include "LevelGenVolumeBase.generated.h"

// A volume of a room level whose shapes room extraction copies into the room description. It
// collides with nothing and never ticks: it only carries its shapes.
UCLASS(Abstract)
class QUILLARK_API ALevelGenVolumeBase : public AVolume
{
	GENERATED_BODY()

public:
	ALevelGenVolumeBase();
	explicit ALevelGenVolumeBase(const FObjectInitializer& ObjectInitializer);

	// Triangle vertices in the volume's own space, three per triangle.
	UPROPERTY(EditAnywhere, Category = "Volume")
	TArray<FVector> TriPositions;

	UPROPERTY(EditAnywhere, Category = "Volume")
	FLevelGenRoomVolumes Volumes;

	UPROPERTY(EditAnywhere, Category = "Volume")
	FVector AABBMin = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, Category = "Volume")
	FVector AABBMax = FVector::ZeroVector;

	// Counts for the room's collision.
	UPROPERTY(EditAnywhere, Category = "Volume")
	bool bIsGeometryVolume = true;

	// Counts for where players can go.
	UPROPERTY(EditAnywhere, Category = "Volume")
	bool bIsTraversalVolume = true;

protected:
	// The brush collides with nothing and raises no overlaps.
	void DisableBrushCollision();
};
