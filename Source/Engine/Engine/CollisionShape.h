#pragma once

#include "CoreMinimal.h"

namespace ECollisionShape
{
	enum Type
	{
		Line,
		Box,
		Sphere,
		Capsule,
	};
}

/**
 * The shape of a sweep or overlap query. Sizes are world units and exact: a sphere of radius
 * 10 touches what lies 10 from its centre. A capsule's half height runs from its centre to the
 * tip of a cap (it includes the cap), along Z of the query rotation; it is at least its radius.
 * A zero-size shape is a line (traces) or a point (overlaps).
 */
struct ENGINE_API FCollisionShape
{
	ECollisionShape::Type ShapeType = ECollisionShape::Line;
	float HalfExtentX = 0.f;
	float HalfExtentY = 0.f;
	float HalfExtentZ = 0.f;

	static FCollisionShape LineShape;

	static FCollisionShape MakeBox(const FVector& BoxHalfExtent);
	static FCollisionShape MakeSphere(float SphereRadius);
	// The half height reaches the tip of a cap, so it is never below the radius.
	static FCollisionShape MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
	{
		FCollisionShape Shape;
		Shape.ShapeType = ECollisionShape::Capsule;
		Shape.HalfExtentX = Shape.HalfExtentY = CapsuleRadius;
		Shape.HalfExtentZ = FMath::Max(CapsuleHalfHeight, CapsuleRadius);
		return Shape;
	}
	static FCollisionShape MakeCapsule(const FVector& Extent) { return MakeCapsule(Extent.X, Extent.Z); }

	bool IsLine() const { return ShapeType == ECollisionShape::Line; }
	bool IsBox() const { return ShapeType == ECollisionShape::Box; }
	bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
	bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }
	// True when every size is zero (so it behaves as a line or point).
	// Inline: every sweep asks it, and the call cost more than the test.
	bool IsNearlyZero() const
	{
		switch (ShapeType)
		{
		case ECollisionShape::Box:
			return HalfExtentX <= KINDA_SMALL_NUMBER && HalfExtentY <= KINDA_SMALL_NUMBER && HalfExtentZ <= KINDA_SMALL_NUMBER;
		case ECollisionShape::Sphere:
		case ECollisionShape::Capsule:
			return HalfExtentX <= KINDA_SMALL_NUMBER;
		default:
			return true;
		}
	}
	// False for negative or non-finite sizes.
	// Inline: every query checks its shape.
	bool IsValidShape() const
	{
		return FMath::IsFinite(HalfExtentX) && HalfExtentX >= 0.f && FMath::IsFinite(HalfExtentY) && HalfExtentY >= 0.f
			&& FMath::IsFinite(HalfExtentZ) && HalfExtentZ >= 0.f;
	}

	FVector GetBox() const { return FVector(HalfExtentX, HalfExtentY, HalfExtentZ); }
	float GetSphereRadius() const { return HalfExtentX; }
	float GetCapsuleRadius() const { return HalfExtentX; }
	float GetCapsuleHalfHeight() const { return HalfExtentZ; }
	// Half the length of the cylinder between the caps.
	float GetCapsuleAxisHalfLength() const { return FMath::Max(HalfExtentZ - HalfExtentX, 0.f); }
	FVector GetExtent() const { return FVector(HalfExtentX, HalfExtentY, HalfExtentZ); }
};
