#pragma once

#include "CoreMinimal.h"
#include "Game/Audio/CorvainRoomAudioVolume.h"
#include "CorvainDummyRoomAudioVolume.generated.h"

// An acoustic room that holds every point: the background room, and the room of a single room
// played without the generator. Rooms of higher priority win where they apply.
UCLASS(NotBlueprintable)
class QUILLARK_API ACorvainDummyRoomAudioVolume : public ACorvainRoomAudioVolume
{
	GENERATED_BODY()

public:
	ACorvainDummyRoomAudioVolume();
	explicit ACorvainDummyRoomAudioVolume(const FObjectInitializer& ObjectInitializer);

	virtual bool EncompassesPoint(FVector Point, float SphereRadius = 0.f, float* OutDistanceToPoint = nullptr) const override { return true; }
	virtual bool EncompassesPointFast(const FVector& Point, float SphereRadius = 0.f) const override { return true; }
	virtual bool EncompassesPointAccelerated(const FVector& Point, float SphereRadius, const FAkLocationAccelerationData& Data) const override { return true; }
};
