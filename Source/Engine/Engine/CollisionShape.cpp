#include "CollisionShape.h"

FCollisionShape FCollisionShape::LineShape;

FCollisionShape FCollisionShape::MakeBox(const FVector& BoxHalfExtent)
{
	FCollisionShape Shape;
	Shape.ShapeType = ECollisionShape::Box;
	Shape.HalfExtentX = BoxHalfExtent.X;
	Shape.HalfExtentY = BoxHalfExtent.Y;
	Shape.HalfExtentZ = BoxHalfExtent.Z;
	return Shape;
}

FCollisionShape FCollisionShape::MakeSphere(float SphereRadius)
{
	FCollisionShape Shape;
	Shape.ShapeType = ECollisionShape::Sphere;
	Shape.HalfExtentX = Shape.HalfExtentY = Shape.HalfExtentZ = SphereRadius;
	return Shape;
}

bool FCollisionShape::IsNearlyZero() const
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
