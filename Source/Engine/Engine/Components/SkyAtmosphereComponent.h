#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "SkyAtmosphereComponent.generated.h"

// The sky's atmosphere around the level. Rendering is outside this host: the component only is.
UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent))
class ENGINE_API USkyAtmosphereComponent : public USceneComponent
{
	GENERATED_BODY()
};
