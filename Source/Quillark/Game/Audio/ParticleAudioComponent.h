#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ParticleAudioComponent.generated.h"

class UAkAudioEvent;

// A sound that answers one event of its owner's particle effect.
UCLASS(ClassGroup = (Audio), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UParticleAudioComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// The particle event the component answers.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	FName KZWParticleEventName;
	// The sound it plays.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* AkEvent = nullptr;
};
