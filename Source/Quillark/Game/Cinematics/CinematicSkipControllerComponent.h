#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CinematicSkipControllerComponent.generated.h"

// Lets the player controller that owns it skip the cinematic that runs.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicSkipControllerComponent : public UActorComponent
{
	GENERATED_BODY()
};
