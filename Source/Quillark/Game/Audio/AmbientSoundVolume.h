#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerVolume.h"
#include "AmbientSoundVolume.generated.h"

class UAmbientSoundVolumeComponent;

// A trigger volume that plays an ambience around and inside itself (its component's work).
UCLASS(config = Engine)
class QUILLARK_API AAmbientSoundVolume : public ATriggerVolume
{
	GENERATED_BODY()

public:
	AAmbientSoundVolume();
	explicit AAmbientSoundVolume(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Audio")
	UAmbientSoundVolumeComponent* AmbientSoundVolume = nullptr;
};
