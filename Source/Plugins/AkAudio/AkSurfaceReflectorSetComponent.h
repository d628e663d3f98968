#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "AkSurfaceReflectorSetComponent.generated.h"

// The walls of a spatial-audio volume as reflecting surfaces (early reflections).
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, meta = (BlueprintSpawnableComponent))
class AKAUDIO_API UAkSurfaceReflectorSetComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Geometry")
	bool bEnableSurfaceReflectors = true;
};
