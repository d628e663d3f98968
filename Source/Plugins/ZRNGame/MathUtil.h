#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "MathEaseFunction.h"
#include "MathUtil.generated.h"

struct FRandomStream;

// The in-house maths helpers gameplay code shares.
UCLASS()
class ZRNGAME_API UMathUtil : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Value mapped linearly from [InMin, InMax] onto [OutMin, OutMax], clamped to the output range's
	// ends. Either range may run backwards; an input range of zero width gives OutMin up to InMin and
	// OutMax beyond it.
	UFUNCTION(BlueprintPure, Category = "Math")
	static float MapFloatRange(float Value, float InMin, float InMax, float OutMin, float OutMax);

	// The sine ease-in 1 - cos(X * pi / 2) of X held to 0..1 (0 for a value that is not a number).
	UFUNCTION(BlueprintPure, Category = "Math")
	static float EaseSineIn(float X);
	// Alpha held to 0..1 (0 for a value that is not a number) and eased: Linear as it is, EaseIn
	// quadratic from rest, EaseOut quadratic to rest, EaseInOut the two halves joined at 0.5.
	UFUNCTION(BlueprintPure, Category = "Math")
	static float Ease(EMathEaseFunction Function, float Alpha);

	// One step of a one-dimensional move of Position toward Target: the speed grows by at most
	// Acceleration x DeltaTime, is braked by at most Deceleration x DeltaTime so that it can come to
	// rest at the target, and never exceeds MaxSpeed. A non-positive acceleration or deceleration has
	// no limit; a non-positive MaxSpeed or DeltaTime moves nothing. Returns the new position and
	// writes the new velocity.
	UFUNCTION(BlueprintPure, Category = "Math")
	static float EvaluateMovement1D(float Acceleration, float Deceleration, float MaxSpeed, float Target, float DeltaTime, float Position,
		float Velocity, float& OutVelocity);
	// The velocity of the same step, held back so that a whole step at it reaches Target at most:
	// whatever DeltaTime, Position + velocity x DeltaTime never passes Target.
	UFUNCTION(BlueprintPure, Category = "Math")
	static float EvaluateMovement1D_NoOvershoot(float Acceleration, float Deceleration, float MaxSpeed, float Target, float DeltaTime, float Position,
		float Velocity);
	// The angle in radians that turns A onto B about the up axis, in (-pi, pi]: positive clockwise
	// seen from above (from +X towards +Y). Z is ignored; zero for a zero vector.
	UFUNCTION(BlueprintPure, Category = "Math")
	static float ClockwiseVectorAngleRads(const FVector& A, const FVector& B);
	// The angle between A and B in radians, 0 to pi; pi/2 when either is zero.
	UFUNCTION(BlueprintPure, Category = "Math")
	static float VectorAngle(const FVector& A, const FVector& B);
	// V normalised: kept as it is when its squared length is exactly 1, zero below 1e-8.
	UFUNCTION(BlueprintPure, Category = "Math")
	static FVector UnitOrZero(const FVector& V);

	// Whether two upright capsules (centres, radii, half heights including the caps) overlap: the
	// distance between their vertical axis segments is below the sum of the radii. A half height
	// below the radius counts as a sphere.
	UFUNCTION(BlueprintPure, Category = "Math")
	static bool DoUprightCapsulesOverlap(const FVector& LocationA, float RadiusA, float HalfHeightA, const FVector& LocationB, float RadiusB,
		float HalfHeightB);

	// The axis of V's largest component by size; X before Y before Z on a tie, None for a zero
	// vector.
	static EAxis::Type GetMajorAxis(const FVector& V);
	// A point spread evenly over the triangle A, B, C, from two draws of Stream.
	static FVector RandInTriangle(const FVector& A, const FVector& B, const FVector& C, const FRandomStream& Stream);
	// A point of the unit disc carried onto the square -1..1 (the elliptical grid mapping), so a
	// ring of directions meets the square's edges: (1, 0) stays, a diagonal unit vector goes to
	// the corner. Points outside the disc are first pulled onto its edge.
	UFUNCTION(BlueprintPure, Category = "Math")
	static FVector2D EllipticalDiscToSquare(const FVector2D& Disc);
	// Each component between Min's and Max's, from three draws of FMath::FRand in X, Y, Z order.
	UFUNCTION(BlueprintCallable, Category = "Math")
	static FVector VRandRange(const FVector& Min, const FVector& Max);
};
