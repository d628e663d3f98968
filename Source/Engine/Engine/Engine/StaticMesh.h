#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "StaticMesh.generated.h"

class UMaterialInterface;

// One material slot of a static mesh.
USTRUCT()
struct ENGINE_API FStaticMaterial
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Material")
	UMaterialInterface* MaterialInterface = nullptr;

	UPROPERTY(EditAnywhere, Category = "Material")
	FName MaterialSlotName;
};

// A mesh asset: a name and its material slots; no geometry is kept by this engine.
UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	TArray<FStaticMaterial> StaticMaterials;
};
