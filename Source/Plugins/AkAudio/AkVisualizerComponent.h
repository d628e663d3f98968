#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "AkVisualizerComponent.generated.h"

// A level meter on the sound engine's output: what it reads now, for code that animates by it.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, meta = (BlueprintSpawnableComponent))
class AKAUDIO_API UAkVisualizerComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// The loudest level of the events playing now (FAkAudioDevice::SetAudioLevel).
	UFUNCTION(BlueprintPure, Category = "Audiokinetic|AkVisualizer")
	float GetCurrentLevel() const;
};
