#include "Collision/CollisionMesh.h"

FCollisionMesh::FCollisionMesh(const FBox& InBox, const FTransform& InTransform)
	: Box(InBox)
	, Transform(InTransform)
{
}

FCollisionMesh FCollisionMesh::TransformBy(const FTransform& InTransform) const
{
	FCollisionMesh Moved = *this;
	Moved.Transform = Transform * InTransform;
	return Moved;
}
