/*
 * Overlap tests on plain shapes that keep no state. The cone test converts its arguments and hands
 * them to ZRNConeMath; the box test looks for an axis on which the two boxes' shadows stay apart,
 * and one such axis settles it.
 */
#include "Collision/CollisionUtil.h"

#include "ZRNConeMath.h"

bool FCollisionUtil::SphereConeIntersection(const FVector& SphereCenter, float SphereRadius, const FVector& Apex, const FVector& ConeAxis, float Length, float HalfAngle)
{
	// ConeAxis must be unit length, or the cone's reach is scaled with it: axis (0,0,1) and Length
	// 200 put the base centre 200 above Apex.
	return ZRNConeMath::SphereIntersectsCone(SphereCenter, SphereRadius, Apex, Apex + ConeAxis * Length, FMath::RadiansToDegrees(HalfAngle));
}

namespace
{
	// The half length of Box's shadow on Axis.
	float ProjectedRadius(const FOrientedBox& Box, const FVector& Axis)
	{
		return Box.ExtentX * FMath::Abs(FVector::DotProduct(Box.AxisX, Axis)) + Box.ExtentY * FMath::Abs(FVector::DotProduct(Box.AxisY, Axis))
			+ Box.ExtentZ * FMath::Abs(FVector::DotProduct(Box.AxisZ, Axis));
	}

	bool SeparatedOn(const FOrientedBox& A, const FOrientedBox& B, const FVector& Axis)
	{
		// Parallel edges give no axis: their cross product vanishes and separates nothing.
		if (Axis.SizeSquared() < 1e-8f)
		{
			return false;
		}
		const float Distance = FMath::Abs(FVector::DotProduct(B.Center - A.Center, Axis));
		// Axis is not normalised, so the slack is scaled by its length like the other terms. Boxes
		// of half size 1 with centres 2 apart along X give 2 > 2.0001, false, so they touch; at
		// 2.001 they are separated.
		return Distance > ProjectedRadius(A, Axis) + ProjectedRadius(B, Axis) + 1e-4f * Axis.Size();
	}
}

bool FCollisionUtil::OrientedBoxOrientedBoxIntersection(const FOrientedBox& A, const FOrientedBox& B)
{
	const FVector AxesA[] = {A.AxisX, A.AxisY, A.AxisZ};
	const FVector AxesB[] = {B.AxisX, B.AxisY, B.AxisZ};
	for (const FVector& Axis : AxesA)
	{
		if (SeparatedOn(A, B, Axis))
		{
			return false;
		}
	}
	for (const FVector& Axis : AxesB)
	{
		if (SeparatedOn(A, B, Axis))
		{
			return false;
		}
	}
	// Face axes alone miss boxes that pass each other edge to edge; the nine edge pairs cover that
	// case.
	for (const FVector& EdgeA : AxesA)
	{
		for (const FVector& EdgeB : AxesB)
		{
			if (SeparatedOn(A, B, FVector::CrossProduct(EdgeA, EdgeB)))
			{
				return false;
			}
		}
	}
	return true;
}
