#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SpawnVisualComponent.generated.h"

// The effect an enemy shows while it materialises.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USpawnVisualComponent : public UActorComponent
{
	GENERATED_BODY()
};
