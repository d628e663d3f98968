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

// A mesh asset: a name, its material slots and the box its geometry fills (a 100-unit cube
// about its origin unless content says otherwise); no geometry is kept by this engine.
UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	FBox GetBoundingBox() const { return BoundingBox; }

	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	TArray<FStaticMaterial> StaticMaterials;

	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	FBox BoundingBox = FBox(FVector(-50.f, -50.f, -50.f), FVector(50.f, 50.f, 50.f));
};
