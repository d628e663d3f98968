#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ActorControllerComponent.generated.h"

// The in-house switchboard of an actor's visibility and collision, set under tags so that several
// systems can hide or disable an actor without undoing each other's requests.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UActorControllerComponent : public UActorComponent
{
	GENERATED_BODY()
};
