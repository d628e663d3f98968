#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "Math/InterpCurve.h"
#include "SplineComponent.generated.h"

// The space a spline query's locations and directions are in: the component's own, or the
// world's (through the component's world transform).
UENUM(BlueprintType)
namespace ESplineCoordinateSpace
{
	enum Type : int
	{
		Local,
		World,
	};
}

/**
 * A spline's curves, keyed by input key (0, 1, 2 ... at the points): positions, rotations and
 * scales, and the table from distance along the spline to input key that UpdateSpline builds.
 * In the text form the points come as
 * "(Position=(Points=((InVal=0,OutVal=(X=0,Y=0,Z=0),InterpMode=CIM_CurveAuto),...)),...)": at most
 * MaxTextPoints keys a curve, finite, their input keys ascending, or the whole value is refused.
 */
USTRUCT(BlueprintType)
struct ENGINE_API FSplineCurves
{
	GENERATED_BODY()

	static constexpr int32 MaxTextPoints = 4096;

	UPROPERTY(EditAnywhere, Category = "Points")
	FInterpCurveVector Position;

	UPROPERTY(EditAnywhere, Category = "Points")
	FInterpCurveQuat Rotation;

	UPROPERTY(EditAnywhere, Category = "Points")
	FInterpCurveVector Scale;

	// Distance (input) to input key (output), linear between samples.
	UPROPERTY()
	FInterpCurveFloat ReparamTable;

	// The members' text form with the bounds above checked; false with Buffer null refuses it.
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);
};

/**
 * A curve through points, for paths and outlines. The points (SplineCurves, in the component's
 * space) are curve keys with auto tangents unless given otherwise; a closed loop runs on from
 * the last point back to the first. UpdateSpline sets the tangents and measures the segments
 * (in world units, under the component's world scale) into a table from distance to input key,
 * ReparamStepsPerSegment samples a segment, linear between them; it runs when the component
 * registers and initialises (after a map's values are in), after it was loaded (a class
 * default's), when its world scale changes, and after the edits below unless told not to. Distances are clamped to the spline's length; a NaN distance, key or
 * location answers the first point. Without points the spline is its component's location.
 */
UCLASS(ClassGroup = (Utility), meta = (BlueprintSpawnableComponent))
class ENGINE_API USplineComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	USplineComponent();
	explicit USplineComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, Category = "Points")
	FSplineCurves SplineCurves;

	UPROPERTY(EditDefaultsOnly, Category = "Spline", meta = (ClampMin = "1", ClampMax = "1000"))
	int32 ReparamStepsPerSegment = 10;

	// Sets the tangents and rebuilds the distance table.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	virtual void UpdateSpline();

	UFUNCTION(BlueprintCallable, Category = "Spline")
	void SetClosedLoop(bool bInClosedLoop, bool bUpdateSpline = true);
	UFUNCTION(BlueprintCallable, Category = "Spline")
	bool IsClosedLoop() const { return bClosedLoop; }

	// Points.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	int32 GetNumberOfSplinePoints() const { return SplineCurves.Position.Points.Num(); }
	// The point's location; an index past the end is the last point (the first, on a closed
	// loop), one before the start the first.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FVector GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
	// Adds a curve point after the last, at the next whole input key.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	void AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
	UFUNCTION(BlueprintCallable, Category = "Spline")
	void ClearSplinePoints(bool bUpdateSpline = true);
	// Replaces the points by these, at input keys 0, 1, 2 ...
	UFUNCTION(BlueprintCallable, Category = "Spline")
	void SetSplinePoints(const TArray<FVector>& Points, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);

	// Distances along the spline.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	float GetSplineLength() const;
	UFUNCTION(BlueprintCallable, Category = "Spline")
	float GetDistanceAlongSplineAtSplinePoint(int32 PointIndex) const;
	UFUNCTION(BlueprintCallable, Category = "Spline")
	float GetInputKeyAtDistanceAlongSpline(float Distance) const;
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FVector GetLocationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;
	// The unit tangent.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FVector GetDirectionAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;
	// The unit Y axis of the point's frame: the up vector (its rotation's Z axis) crossed with
	// the direction.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FVector GetRightVectorAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FRotator GetRotationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;

	// Input keys.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FVector GetLocationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FVector GetDirectionAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FVector GetRightVectorAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FQuat GetQuaternionAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FRotator GetRotationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
	// The input key of the curve point nearest the location, searched in the component's space.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	float FindInputKeyClosestToWorldLocation(const FVector& WorldLocation) const;
	UFUNCTION(BlueprintCallable, Category = "Spline")
	FVector FindLocationClosestToWorldLocation(const FVector& WorldLocation, ESplineCoordinateSpace::Type CoordinateSpace) const;

	virtual void PostLoad() override;
	virtual void OnRegister() override;
	virtual void InitializeComponent() override;

protected:
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;

	UPROPERTY(EditAnywhere, Category = "Spline")
	bool bClosedLoop = false;

private:
	void AddPoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace);
	// The length of segment Index from its start to Param (0..1), under the world scale.
	float GetSegmentLength(int32 Index, float Param) const;
	// The point's frame in the component's space: X the unit tangent, Z as near the rotation's up
	// as X allows.
	FVector GetLocalDirection(float InKey) const;
	FVector GetLocalUp(float InKey) const;
	// Rotations and scales keyed as the positions are (a file may give positions alone).
	void MatchRotationAndScaleKeys();

	// The world scale the distance table was measured under.
	FVector MeasuredScale = FVector(1.f, 1.f, 1.f);
	// Every rotation key and tangent is the identity (as UpdateSpline found them): the frames'
	// up is the component's, with no rotation curve to evaluate.
	bool bUnturnedPoints = true;
};
