#pragma once

#include "CoreMinimal.h"

namespace ZRNConeMath
{
	/**
	 * Whether a sphere touches a finite cone: apex at ConeStart, axis to ConeEnd (its length is
	 * the cone's), HalfAngleDegrees between the axis and the surface. A degenerate axis is a point.
	 */
	ZRNGAME_API bool SphereIntersectsCone(const FVector& SphereCenter, float SphereRadius, const FVector& ConeStart, const FVector& ConeEnd,
		float HalfAngleDegrees);
}
