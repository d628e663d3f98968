#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ActorAdornmentLocatorComponent.generated.h"

// Placed by content on an actor to fix where its adornments attach (else the capsule's top or
// the top of the meshes).
UCLASS(ClassGroup = (Corvain), config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UActorAdornmentLocatorComponent : public USceneComponent
{
	GENERATED_BODY()
};
