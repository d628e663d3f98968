#pragma once

#include "CoreMinimal.h"
#include "AkGameObject.h"
#include "AkRoomComponent.generated.h"

class AAkSpatialAudioVolume;
class UAkLateReverbComponent;

// An acoustic room: the space of its spatial-audio volume. Sound components find their room by
// the volumes' point tests, the highest priority first.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, meta = (BlueprintSpawnableComponent))
class AKAUDIO_API UAkRoomComponent : public UAkGameObject
{
	GENERATED_BODY()

public:
	UAkRoomComponent();
	explicit UAkRoomComponent(const FObjectInitializer& ObjectInitializer);

	// Of two rooms holding a point, the higher priority is the point's room.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room")
	float Priority = 0.f;

	// How much of a sound the room's walls let through from outside, 0 (all) to 1 (none).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room")
	float WallOcclusion = 1.f;

	// Posted on the room when it becomes the listener's room (InvokeBecameActiveListenerEnvironment).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room")
	UAkAudioEvent* BecameActiveListenerEvent = nullptr;

	// Unique in the process, never AkRoomId::None or AkRoomId::NoBackgroundRoom.
	int64 GetRoomID() const { return RoomId; }
	// The name of the volume actor that owns the room (its own name without an owner).
	FString GetName() const;
	// The name of the room's reverb bus (its volume's late reverb), empty without one.
	FString GetAuxBusName() const;
	// Gives the sound engine the room's settings again; counted.
	void Reinitialize();
	int32 GetNumReinitializations() const { return NumReinitializations; }
	// The listener entered the room: posts BecameActiveListenerEvent on the room.
	void InvokeBecameActiveListenerEnvironment();

	// The spatial-audio volume the room belongs to, or null.
	AAkSpatialAudioVolume* GetVolume() const;
	UAkLateReverbComponent* GetLateReverb() const;

	virtual void OnRegister() override;
	virtual void OnUnregister() override;

private:
	int64 RoomId = 0;
	int32 NumReinitializations = 0;
};
