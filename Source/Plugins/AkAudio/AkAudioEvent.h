#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AkAudioEvent.generated.h"

// A sound-engine event asset; the sound engine knows it by the asset's name.
UCLASS(BlueprintType)
class AKAUDIO_API UAkAudioEvent : public UObject
{
	GENERATED_BODY()

public:
	FString GetEventName() const { return GetName(); }

	// The farthest distance at which the event is heard (before a component's scaling factor).
	float GetMaxAttenuationRadius() const { return MaxAttenuationRadius; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	float MaxAttenuationRadius = 0.f;

	// Audio data the game reads per event: never culled, and a fixed high-velocity class.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	bool bCullingExempt = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	bool bOverrideHighVelocity = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio", meta = (EditCondition = "bOverrideHighVelocity"))
	bool bHighVelocity = false;
};
