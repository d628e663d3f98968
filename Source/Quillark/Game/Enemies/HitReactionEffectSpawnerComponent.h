#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "HitReactionEffectSpawnerComponent.generated.h"

// Spawns the hit-reaction effects on its owner's mesh when the owner is hurt.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHitReactionEffectSpawnerComponent : public UActorComponent
{
	GENERATED_BODY()
};
