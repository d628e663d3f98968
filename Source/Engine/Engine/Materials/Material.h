/*
 * Holds default values by parameter name; a dynamic instance reads these maps last, after its own
 * values and those of its parent instances.
 */
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

// An authored material with its parameters' default values.
UCLASS(BlueprintType)
class ENGINE_API UMaterial : public UMaterialInterface
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Material")
	TMap<FName, float> ScalarParameterDefaults;

	UPROPERTY(EditAnywhere, Category = "Material")
	TMap<FName, FLinearColor> VectorParameterDefaults;
};
