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

	// A then B: the rotation that first turns by A and then by B (quaternion B * A).
	UFUNCTION(BlueprintPure, Category = "Math|Rotator")
	static FRotator ComposeRotators(FRotator A, FRotator B);

	// A - B, each axis normalised to (-180, 180].
	UFUNCTION(BlueprintPure, Category = "Math|Rotator")
	static FRotator NormalizedDeltaRotator(FRotator A, FRotator B);
};
