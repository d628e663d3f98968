#include "ConvexVolume.h"

bool FConvexVolume::IntersectBox(const FVector& Origin, const FVector& Extent) const
{
	for (const FPlane& Plane : Planes)
	{
		// How far the box reaches towards the plane's outside from its centre.
		const float PushOut = FMath::Abs(Extent.X * Plane.X) + FMath::Abs(Extent.Y * Plane.Y) + FMath::Abs(Extent.Z * Plane.Z);
		if (Plane.PlaneDot(Origin) > PushOut)
		{
			return false;
		}
	}
	return true;
}

bool FConvexVolume::IntersectSphere(const FVector& Origin, float Radius) const
{
	for (const FPlane& Plane : Planes)
	{
		if (Plane.PlaneDot(Origin) > Radius)
		{
			return false;
		}
	}
	return true;
}
