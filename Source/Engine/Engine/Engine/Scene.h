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

// A view's post-processing; of it this layer keeps the blendables, which nothing draws headless.
USTRUCT(BlueprintType)
struct ENGINE_API FPostProcessSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rendering")
	FWeightedBlendables WeightedBlendables;
};
