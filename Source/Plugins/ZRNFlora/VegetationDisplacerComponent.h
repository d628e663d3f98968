#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "VegetationDisplacerComponent.generated.h"

// Bends the vegetation around its owner within a radius (drawn by the vegetation renderer,
// which is outside this system).
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNFLORA_API UVegetationDisplacerComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Vegetation")
	void SetDisplacementRadius(float NewRadius) { DisplacementRadius = NewRadius; }
	UFUNCTION(BlueprintPure, Category = "Vegetation")
	float GetDisplacementRadius() const { return DisplacementRadius; }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Vegetation")
	float DisplacementRadius = 50.f;
};
