#pragma once

#include "CoreMinimal.h"
#include "AkAmbientSoundComponent.h"
#include "AkTestAmbientSound.generated.h"

// An ambient sound whose auto-posting tests a test may ask.
UCLASS()
class UAkTestAmbientSound : public UAkAmbientSoundComponent
{
	GENERATED_BODY()

public:
	using UAkAmbientSoundComponent::CanEverAutoPostEvents;
	using UAkAmbientSoundComponent::NeedsParallelTick;
};
