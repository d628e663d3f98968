#pragma once

#include "CoreMinimal.h"
#include "Math/OrientedBox.h"

// The in-house collision helpers on plain shapes.
struct ZRNGAME_API FCollisionUtil
{
	// Whether a sphere touches the cone with its apex at Apex, opening along the unit ConeAxis up
	// to Length, HalfAngle radians between the axis and its surface (held below a right angle).
	static bool SphereConeIntersection(const FVector& SphereCenter, float SphereRadius, const FVector& Apex, const FVector& ConeAxis, float Length, float HalfAngle);
	// Whether two oriented boxes overlap, faces that only touch included (separating axes).
	static bool OrientedBoxOrientedBoxIntersection(const FOrientedBox& A, const FOrientedBox& B);
};
