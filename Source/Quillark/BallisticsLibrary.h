#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "BallisticsLibrary.generated.h"

struct FHitResult;

/*
 * A projectile launched at a speed and an angle (radians) under the world's gravity, without
 * drag: its range, its height at a range, the angle that reaches a distance, and the points of
 * its arc. Heights are relative to the landing plane (positive: launched above it); ranges are
 * horizontal along the launch direction. Without a world in the context the first three answer
 * 0 and leave their outputs as they were.
 */
UCLASS()
class QUILLARK_API UBallisticsLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Ballistics", meta = (WorldContext = "WorldContextObject"))
	static float FindRange(const UObject* WorldContextObject, float Height, float InitialVelocity, float StartAngle, float& OutMaxHeight, float& ApexRange, float& OutFlyTime);

	UFUNCTION(BlueprintPure, Category = "Ballistics", meta = (WorldContext = "WorldContextObject"))
	static float FindHeightAtRange(const UObject* WorldContextObject, float TargetRange, float InitialHeight, float InitialVelocity, float StartAngle, float& OutFlyTime);

	// Bisects the launch angle until the range is within Delta of TargetDistance (the incoming
	// ProjectedRange counts for the first test) or the bracket is 0.01 wide.
	UFUNCTION(BlueprintPure, Category = "Ballistics", meta = (WorldContext = "WorldContextObject"))
	static float FindAngleToFire(const UObject* WorldContextObject, float InitialHeight, float InitialVelocity, float TargetDistance, float& OutMaxHeight, float& OutApexRange, float& OutFlyTime,
		UPARAM(ref) float& ProjectedRange, bool& OutDirectHitBeforeApex, int32 MaxIterations, float Delta);

	// Appends NumPoints points evenly spaced in time up to TotalTime; with bTraceCollision (and a
	// world) the arc is cut at its first blocking hit, which OutHit receives. GravityZ 0 means the
	// world's (-980 without one).
	static void GetPointsAlongArc(const UObject* WorldContextObject, FVector StartLocation, FVector LaunchVelocity, TArray<FVector>& OutPoints, FHitResult& OutHit, int32 NumPoints, bool bTraceCollision,
		float TotalTime, ECollisionChannel TraceChannel, float GravityZ);

private:
	// The downward pull (positive); false without a world.
	static bool FindGravity(const UObject* WorldContextObject, float& OutGravity);
	static void AppendArcPoints(const FVector& StartLocation, const FVector& LaunchVelocity, TArray<FVector>& OutPoints, int32 NumPoints, float TotalTime, float GravityZ);
};
