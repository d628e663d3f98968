#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenVolumeBase.h"
#include "LevelGenRoomVolume.generated.h"

// The room's collision and traversal shapes; answers whether a point or a box meets its mesh.
UCLASS()
class QUILLARK_API ALevelGenRoomVolume : public ALevelGenVolumeBase
{
	GENERATED_BODY()

public:
	ALevelGenRoomVolume();
	explicit ALevelGenRoomVolume(const FObjectInitializer& ObjectInitializer);

	// Inside the triangle mesh placed at the volume's root (the identity without one).
	UFUNCTION(BlueprintCallable, Category = "Volume")
	bool BP_PointIntersection(FVector Point) const;
	// The box from BoxMin to BoxMax moved by Transform touches the placed mesh.
	UFUNCTION(BlueprintCallable, Category = "Volume")
	bool BP_BoxIntersection(FVector BoxMin, FVector BoxMax, FTransform Transform) const;
	UFUNCTION(BlueprintCallable, Category = "Volume")
	bool BP_EncompassesPoint(FVector Point, float SphereRadius, float& OutDistanceToPoint) const;

private:
	FTransform GetMeshTransform() const;
};
