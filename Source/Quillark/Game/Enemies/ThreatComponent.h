#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ThreatComponent.generated.h"

// A timed threat that its enemy reports to the local player's threat indicator.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UThreatComponent : public USceneComponent
{
	GENERATED_BODY()
};
