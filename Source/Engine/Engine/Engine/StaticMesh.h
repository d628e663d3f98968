#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "StaticMesh.generated.h"

class UMaterialInterface;

// A mesh asset: a name and its material slots; no geometry is kept by this engine.
UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	TArray<UMaterialInterface*> StaticMaterials;
};
