#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "DifficultyManagerComponent.generated.h"

// The run's dynamic difficulty on the game state; a difficulty data asset's feature events name
// the manager that fires them.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDifficultyManagerComponent : public UActorComponent
{
	GENERATED_BODY()
};
