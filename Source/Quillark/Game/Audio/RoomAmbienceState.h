#pragma once

#include "CoreMinimal.h"
#include "RoomAmbienceState.generated.h"

class ACorvainRoomAudioVolume;
class UAkRoomComponent;

// One acoustic room as the audio manager keeps it: its volume (also the emitter of the room's
// ambience, events and parameters), the volume's room, whether its exterior ambience runs (and
// which kind, which decides the stop event) and the random parameters drawn at its set-up.
USTRUCT(BlueprintType)
struct QUILLARK_API FRoomAmbienceState
{
	GENERATED_BODY()

	// The world owns the actor; the state only refers to it.
	UPROPERTY(BlueprintReadOnly, Category = "Ambience")
	ACorvainRoomAudioVolume* AudioVolume = nullptr;
	UPROPERTY(BlueprintReadOnly, Instanced, Category = "Ambience")
	UAkRoomComponent* AkRoom = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Ambience")
	uint8 bIsPlayingAmbienceSound : 1;
	UPROPERTY(BlueprintReadOnly, Category = "Ambience")
	uint8 bIsPlayingTimeTravelVariant : 1;
	UPROPERTY(BlueprintReadOnly, Category = "Ambience")
	TMap<FName, float> RandomisedRoomParams;

	FRoomAmbienceState()
		: bIsPlayingAmbienceSound(false), bIsPlayingTimeTravelVariant(false)
	{
	}
};
