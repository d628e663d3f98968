/*
 * Builds box and sphere shapes, storing sizes as given; IsValidShape is what rejects negative or
 * non-finite ones.
 */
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
	// Fills all three, so radius 10 gives GetExtent (10, 10, 10).
	Shape.HalfExtentX = Shape.HalfExtentY = Shape.HalfExtentZ = SphereRadius;
	return Shape;
}
