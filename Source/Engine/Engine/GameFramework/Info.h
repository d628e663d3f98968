#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Info.generated.h"

// An actor that holds information and has no place in the world.
UCLASS(Abstract, NotBlueprintable)
class ENGINE_API AInfo : public AActor
{
	GENERATED_BODY()

public:
	AInfo();
	explicit AInfo(const FObjectInitializer& ObjectInitializer);
};
