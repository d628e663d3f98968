#pragma once

#include "CoreMinimal.h"
#include "Math/Plane.h"

// A convex region bounded by planes whose normals point out of it: a point lies inside when it
// is on no plane's outer side. A volume without planes contains everything.
struct ENGINE_API FConvexVolume
{
	FConvexVolume() = default;
	explicit FConvexVolume(const TArray<FPlane>& InPlanes) : Planes(InPlanes) {}

	// Whether the axis-aligned box Origin ± Extent lies at least partly inside; touching counts.
	bool IntersectBox(const FVector& Origin, const FVector& Extent) const;
	bool IntersectSphere(const FVector& Origin, float Radius) const;

	TArray<FPlane> Planes;
};
