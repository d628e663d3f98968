#pragma once

#include "CoreMinimal.h"

#include <algorithm>
#include <cmath>

struct FCollisionShape;

// Whether a capsule starts more than Slop inside a box, answered as the collision library's
// closest-point search answers it for these two shapes, without the search: both are taken as a
// core grown by a margin (the capsule its axis by its radius, the box a smaller box by its
// margin), and the depth is the two margins less the distance between the cores. Queries that
// only need to know which bodies a capsule starts inside (overlaps, sweeps that report no
// initial overlaps) ask this instead of a contact test, whose depth search is most of their cost.
struct FCollisionCapsuleBoxTest
{
	// The capsule: its centre, rotation, radius and the half length of its axis.
	FVector CapsuleCentre = FVector::ZeroVector;
	FQuat CapsuleRotation = FQuat::Identity;
	float CapsuleRadius = 0.f;
	float CapsuleAxisHalfLength = 0.f;
};

// BoxCore: the half extents of the box's core (its extents less its margin, each at least 0).
ENGINE_API bool IsCapsuleInsideBox(const FCollisionCapsuleBoxTest& Capsule, const FVector& BoxCore, float BoxMargin, const FTransform& BoxPose, float Slop);

// The distance from the segment A-B to the box of half extents Extent round the origin (0 when
// they meet), worked in double precision.
ENGINE_API double SegmentToBoxDistance(const FVector& A, const FVector& B, const FVector& Extent);

// The point on a body's shape (in its local frame) closest to a local point; bInside set when
// the point lies within it.
ENGINE_API FVector ClosestLocalPoint(const FCollisionShape& Shape, const FVector& Local, bool& bInside);

// An upright capsule (its axis along Z): its centre, radius and the half length of its axis.
struct FCollisionUprightCapsule
{
	FVector Centre = FVector::ZeroVector;
	float Radius = 0.f;
	float AxisHalfLength = 0.f;
};

// Whether a rotation leaves the Z axis where it is, near enough for FCollisionUprightCapsule.
inline bool IsUprightRotation(const FQuat& Rotation)
{
	return std::abs(Rotation.X) <= 1e-6f && std::abs(Rotation.Y) <= 1e-6f;
}

// How deep two upright capsules overlap against Slop, as the collision library's contact test
// measures it (the distance of their axes less their radii), told without it: Unsure within the
// library's rounding of the border, where only the contact test can say.
enum class ECollisionCapsuleDepth : uint8
{
	Shallower,
	Deeper,
	Unsure,
};
// Asked of every neighbour a character's sweep starts beside, so kept inline.
inline ECollisionCapsuleDepth CompareCapsuleDepth(const FCollisionUprightCapsule& A, const FCollisionUprightCapsule& B, float Slop)
{
	const double Axes = double(A.AxisHalfLength) + B.AxisHalfLength;
	const double DX = double(A.Centre.X) - B.Centre.X;
	const double DY = double(A.Centre.Y) - B.Centre.Y;
	const double DZ = std::max(0.0, std::abs(double(A.Centre.Z) - B.Centre.Z) - Axes);
	const double Depth = double(A.Radius) + B.Radius - std::sqrt(DX * DX + DY * DY + DZ * DZ);
	// The largest coordinate of either capsule's centre, which the library's rounding grows with.
	const double Largest = std::max({std::abs(double(A.Centre.X)), std::abs(double(A.Centre.Y)), std::abs(double(A.Centre.Z)), std::abs(double(B.Centre.X)),
		std::abs(double(B.Centre.Y)), std::abs(double(B.Centre.Z))});
	// The library works in single precision on world coordinates; an axis within the upright
	// tolerance leans its ends by a few millionths of its length.
	const double Rounding = 2e-3 + 1e-6 * Largest + 4e-6 * Axes;
	if (Depth < Slop - Rounding)
	{
		return ECollisionCapsuleDepth::Shallower;
	}
	return Depth > Slop + Rounding ? ECollisionCapsuleDepth::Deeper : ECollisionCapsuleDepth::Unsure;
}
