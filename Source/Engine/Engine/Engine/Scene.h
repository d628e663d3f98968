#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Scene.generated.h"

// A material or other blendable object laid over a view with its weight (0 off, 1 full).
USTRUCT(BlueprintType)
struct ENGINE_API FWeightedBlendable
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rendering")
	float Weight = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rendering")
	UObject* Object = nullptr;
};

USTRUCT(BlueprintType)
struct ENGINE_API FWeightedBlendables
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rendering")
	TArray<FWeightedBlendable> Array;
};

// A view's post-processing; of it this layer keeps the blendables and the depth of field, which
// nothing draws headless. A setting counts only where its override flag is set.
USTRUCT(BlueprintType)
struct ENGINE_API FPostProcessSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Overrides")
	uint8 bOverride_DepthOfFieldFstop : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Overrides")
	uint8 bOverride_DepthOfFieldFocalDistance : 1;

	// The lens aperture: the smaller, the shallower the sharp range.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens")
	float DepthOfFieldFstop = 4.f;
	// Distance of the sharp plane from the camera; 0 leaves the depth of field off.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens")
	float DepthOfFieldFocalDistance = 0.f;

	FPostProcessSettings() : bOverride_DepthOfFieldFstop(0), bOverride_DepthOfFieldFocalDistance(0) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rendering")
	FWeightedBlendables WeightedBlendables;
};
