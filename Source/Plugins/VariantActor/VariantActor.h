#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "VariantActor.generated.h"

// A placeable actor that takes part in content variants; here only the actor and its scene root:
// no variant sets switch anything yet.
UCLASS()
class VARIANTACTOR_API AVariantActor : public AActor
{
	GENERATED_BODY()

public:
	AVariantActor();
};
