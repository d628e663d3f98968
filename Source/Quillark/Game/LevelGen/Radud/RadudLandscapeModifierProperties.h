#pragma once

#include "CoreMinimal.h"
#include "MathEaseFunction.h"
#include "RadudLandscapeModifierProperties.generated.h"

// How one landscape modifier of a room shapes the biome's landscape; the landscape reads them.
// The defaults are a modifier actor's as placed: a 100-unit eased falloff at full strength that
// reads and writes the mask and may lower the ground.
USTRUCT(BlueprintType)
struct QUILLARK_API FRadudLandscapeModifierProperties
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Landscape")
	int32 ModifierPriority = 0;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	bool OverrideBiomeProperties = false;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	float FalloffDistance = 100.f;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	int32 FalloffSubdivisionCount = 0;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	float MinFalloffNoiseDistance = 0.f;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	float MaxFalloffNoiseDistance = 0.f;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	EMathEaseFunction FalloffEaseFunction = EMathEaseFunction::EaseIn;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	float ThresholdTop = 0.f;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	float ThresholdBottom = 0.f;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	int32 VertexSmoothCount = 0;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	FVector2D ModifierAlpha = FVector2D(1.f, 1.f);

	UPROPERTY(EditAnywhere, Category = "Landscape")
	bool bConsiderForSeamFix = false;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	bool bMaskRead = true;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	bool bMaskWrite = true;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	bool bWriteSmaller = true;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	bool bWriteLarger = false;
};
