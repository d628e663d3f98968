#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ParticleSystem.generated.h"

// An effect asset of the engine's own particle system. No emitters are kept: the asset is what a
// particle component is asked to play.
UCLASS(BlueprintType)
class ENGINE_API UParticleSystem : public UObject
{
	GENERATED_BODY()
};
