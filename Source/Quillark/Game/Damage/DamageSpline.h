#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "DamageSpline.generated.h"

class USplineComponent;

// One slice of a damage shape's tube, in the spline's world space.
struct QUILLARK_API FDamageSplineSlice
{
	FVector Centre = FVector::ZeroVector;
	// Always sixteen, each Radius long.
	TArray<FVector> RingOffsets;
	// None, or the two trail directions (unit-scaled).
	TArray<FVector> TrailOffsets;
	TArray<float> RingV;
	// False at the last slice of a segment: no tube joins it to the next slice.
	bool bConnected = true;
	float DistanceAlong = 0.f;
};

// The silhouette of a damage shape: a content subclass draws the spline in its class defaults; the
// slices and index list built from it once are shared by every shape component that uses it.
UCLASS(Abstract)
class QUILLARK_API ADamageSpline : public AActor
{
	GENERATED_BODY()

public:
	static constexpr int32 RingCount = 16;
	static constexpr int32 MaxSlices = 100;

	ADamageSpline();

	virtual void PostLoad() override;

	// Rebuilds Slices, Triangles and TotalLength from the spline and the properties.
	void BuildInternalData();

	float GetRadius() const { return Radius; }
	float GetTrailLength() const { return TrailLength; }
	bool IsClosedLoop() const;
	const USplineComponent* GetSpline() const { return Spline; }

	float TotalLength = 0.f;
	TArray<FDamageSplineSlice> Slices;
	TArray<int32> Triangles;

protected:
	void UniformSplineTessellation(TArray<FVector>& OutPoints, TArray<FVector>& OutDirections, TArray<uint8>& OutSegmentEnds) const;
	void UniformSegmentedSplineTessellation(TArray<FVector>& OutPoints, TArray<FVector>& OutDirections, TArray<uint8>& OutSegmentEnds) const;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Instanced, Category = "Damage Spline", meta = (EditConst))
	USplineComponent* Spline = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Spline")
	float Radius = 100.f;

	// 0 or less: uniform over the whole spline; else the spline is cut into this many segments.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Spline")
	int32 NumSegments = 0;

	// Fraction of the spline's length.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Spline")
	float SegmentLength = 0.f;

	// Fraction of the spline's length; 0 or less shares the rest evenly.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Spline")
	float Segment2SegmentSpace = 0.f;

	UPROPERTY(EditDefaultsOnly, Category = "Damage Spline")
	int32 NumSlices = 100;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Spline")
	float TrailLength = 0.f;

private:
	void AddTessellatedPoint(float Distance, float Step, uint8 SegmentEnd, TArray<FVector>& OutPoints, TArray<FVector>& OutDirections, TArray<uint8>& OutSegmentEnds) const;
	int32 ClampedSliceCount() const;
	void BuildSlices(const TArray<FVector>& Points, const TArray<FVector>& Directions, const TArray<uint8>& SegmentEnds, const TArray<FVector>& Outline);
	void BuildTriangles();
};
