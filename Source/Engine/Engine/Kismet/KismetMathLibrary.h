#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetMathLibrary.generated.h"

// The maths nodes content calls; draws come from FMath's process-wide generator.
UCLASS()
class ENGINE_API UKismetMathLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// True with probability Weight: never for 0 or less, always for 1 or more.
	UFUNCTION(BlueprintPure, Category = "Math|Random")
	static bool RandomBoolWithWeight(float Weight);
};
