#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainCharacterAnimEffectTracker.generated.h"

// Tracks the effects a character's animations started.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainCharacterAnimEffectTracker : public UActorComponent
{
	GENERATED_BODY()
};
