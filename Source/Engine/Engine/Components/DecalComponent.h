#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "TimerManager.h"
#include "DecalComponent.generated.h"

class UMaterialInterface;

// A material projected onto the surfaces inside a box (DecalSize is its half extent). Nothing draws
// it here; it keeps its material, size and place, and goes away when its life span runs out.
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ENGINE_API UDecalComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Decal")
	UMaterialInterface* DecalMaterial = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Decal")
	FVector DecalSize = FVector(128.f, 256.f, 256.f);

	// Destroys the component after LifeSpan seconds of world time; 0 or less keeps it.
	UFUNCTION(BlueprintCallable, Category = "Decal")
	void SetLifeSpan(float LifeSpan);
	UFUNCTION(BlueprintPure, Category = "Decal")
	float GetLifeSpan() const { return LifeSpanSeconds; }

private:
	void LifeSpanCallback();

	FTimerHandle LifeSpanTimer;
	float LifeSpanSeconds = 0.f;
};
