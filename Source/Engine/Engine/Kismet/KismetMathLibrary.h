#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetMathLibrary.generated.h"

// The running state of a vector spring: its velocity and the target of its last step.
USTRUCT(BlueprintType)
struct ENGINE_API FVectorSpringState
{
	GENERATED_BODY()

	FVector PrevTarget = FVector::ZeroVector;
	FVector Velocity = FVector::ZeroVector;
	bool bPrevTargetValid = false;

	void Reset() { *this = FVectorSpringState(); }
};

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

	// One step of a damped spring pulling Current towards Target: Stiffness and Mass give its
	// frequency, CriticalDampingFactor its damping (1 critical, above 1 without overshoot). The
	// target's own motion, by TargetVelocityAmount, carries the spring along; with bClamp the
	// result stays within MinValue and MaxValue (and stops there). Nothing moves for a step of no
	// time or a spring of no mass or stiffness.
	UFUNCTION(BlueprintCallable, Category = "Math|Interpolation")
	static FVector VectorSpringInterp(FVector Current, FVector Target, UPARAM(ref) FVectorSpringState& SpringState, float Stiffness, float CriticalDampingFactor,
		float DeltaTime, float Mass = 1.f, float TargetVelocityAmount = 1.f, bool bClamp = false, FVector MinValue = FVector(-1.f), FVector MaxValue = FVector(1.f),
		bool bInitializeFromTarget = false);
};
