#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "BoundaryData.generated.h"

class UGameplayEffect;

// One distance band beyond the bounds and the effects a player in it gets.
USTRUCT(BlueprintType)
struct QUILLARK_API FBoundaryData
{
	GENERATED_BODY()

	// Units beyond the edge above which the band applies.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float DistanceThreshold = 0.f;

	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffects;
};
