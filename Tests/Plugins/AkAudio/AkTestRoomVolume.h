#pragma once

#include "CoreMinimal.h"
#include "AkSpatialAudioVolume.h"
#include "AkTestRoomVolume.generated.h"

// A room volume whose game answers its room test: it can refuse every point, and it keeps the
// room indexes the location providers gave it.
UCLASS()
class AAkTestRoomVolume : public AAkSpatialAudioVolume
{
	GENERATED_BODY()

public:
	virtual bool EncompassesPointAccelerated(const FVector& Point, float SphereRadius, const FAkLocationAccelerationData& Data) const override
	{
		LastRoomIndexes = TArray<int32>(Data.RoomIndexes.GetData(), Data.RoomIndexes.Num());
		return !bRefuse && AAkSpatialAudioVolume::EncompassesPointAccelerated(Point, SphereRadius, Data);
	}

	bool bRefuse = false;
	mutable TArray<int32> LastRoomIndexes;
};
