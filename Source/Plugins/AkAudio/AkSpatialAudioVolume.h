#pragma once

#include "CoreMinimal.h"
#include "AkGameplayTypes.h"
#include "GameFramework/Volume.h"
#include "AkSpatialAudioVolume.generated.h"

class UAkLateReverbComponent;
class UAkRoomComponent;
class UAkSurfaceReflectorSetComponent;

// A volume that is an acoustic room: its room, its late reverb and its reflecting walls. The
// room tests are virtual so a game can answer them from what it knows of its own rooms.
UCLASS(Blueprintable)
class AKAUDIO_API AAkSpatialAudioVolume : public AVolume
{
	GENERATED_BODY()

public:
	AAkSpatialAudioVolume();
	explicit AAkSpatialAudioVolume(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "SpatialAudioVolume")
	UAkSurfaceReflectorSetComponent* SurfaceReflectorSet = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "SpatialAudioVolume")
	UAkLateReverbComponent* LateReverb = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "SpatialAudioVolume")
	UAkRoomComponent* Room = nullptr;

	virtual bool EncompassesPoint(FVector Point, float SphereRadius = 0.f, float* OutDistanceToPoint = nullptr) const override;
	// The volume's own point test without a distance.
	virtual bool EncompassesPointFast(const FVector& Point, float SphereRadius = 0.f) const;
	// The room test: what the location providers know of the point may answer it quickly; here
	// it is the fast test.
	virtual bool EncompassesPointAccelerated(const FVector& Point, float SphereRadius, const FAkLocationAccelerationData& Data) const;
	// The room test for an actor whose game room index the caller may cache in RoomIndex; here
	// the point test at the actor.
	virtual bool EncompassesPointFallback(const AActor* Actor, int32& RoomIndex) const;

private:
	void CreateSpatialAudioComponents();
};
