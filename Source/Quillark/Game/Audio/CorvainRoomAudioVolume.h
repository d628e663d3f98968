#pragma once

#include "CoreMinimal.h"
#include "AkSpatialAudioVolume.h"
#include "Game/LevelGen/MeshCollision.h"
#include "CorvainRoomAudioVolume.generated.h"

class ULevelGenMapIngame;

// The acoustic room of one room of the generated map. A point belongs to it when the map puts
// the point in its room; where the map knows no room, the room's collision grown on every side
// decides, so sound just outside a room's walls still hears the room.
UCLASS(NotBlueprintable)
class QUILLARK_API ACorvainRoomAudioVolume : public AAkSpatialAudioVolume
{
	GENERATED_BODY()

public:
	ACorvainRoomAudioVolume();
	explicit ACorvainRoomAudioVolume(const FObjectInitializer& ObjectInitializer);

	// Stores the room and builds its shape from the map's collision of the room.
	void SetRoomIndex(int32 InRoomIndex);
	int32 GetRoomIndex() const { return RoomIndex; }
	const FMeshCollision& GetRoomShape() const { return RoomShape; }

	virtual bool EncompassesPoint(FVector Point, float SphereRadius = 0.f, float* OutDistanceToPoint = nullptr) const override;
	virtual bool EncompassesPointFast(const FVector& Point, float SphereRadius = 0.f) const override;
	virtual bool EncompassesPointAccelerated(const FVector& Point, float SphereRadius, const FAkLocationAccelerationData& Data) const override;
	virtual bool EncompassesPointFallback(const AActor* Actor, int32& InOutRoomIndex) const override;

protected:
	int32 RoomIndex = -1;

private:
	void DisableTick();
	ULevelGenMapIngame* GetMap() const;

	FMeshCollision RoomShape;
};
