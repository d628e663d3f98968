#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ThreatComponent.generated.h"

// A timed threat that its enemy reports to the local player's threat indicator.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UThreatComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// The owner died: the threat runs out at once and the component stops ticking.
	void ResetOnDeath()
	{
		SetComponentTickEnabled(false);
		Time = Duration;
	}

	float GetTime() const { return Time; }
	float GetDuration() const { return Duration; }

protected:
	// Seconds the current threat has run, and how long it lasts.
	UPROPERTY(Transient)
	float Time = 0.f;
	UPROPERTY(Transient)
	float Duration = 0.f;
};
