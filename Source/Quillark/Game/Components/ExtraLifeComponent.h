#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ExtraLifeComponent.generated.h"

// Holds the player's extra lives, spent instead of dying.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UExtraLifeComponent : public UActorComponent
{
	GENERATED_BODY()
};
