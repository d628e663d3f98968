/*
 * Makes the query's Bullet shape and collision object inside its own buffers when first asked, and
 * works out a capsule's bounds without either. Asking for the object makes the shape too, since
 * the object refers to it.
 */
#include "Private/CollisionQueryShape.h"

void FCollisionQueryShape::DestroyMade()
{
	// Both were built with placement new, so destructors are called by hand and no memory is
	// freed; the object goes first because it points at the shape.
	if (bObjectMade)
	{
		reinterpret_cast<btCollisionObject*>(ObjectMemory)->~btCollisionObject();
	}
	if (Shape != nullptr)
	{
		Shape->~btCollisionShape();
	}
}

btCollisionShape* FCollisionQueryShape::GetShape()
{
	// A flag, not a null test: CreateShape may give null, and that answer is kept instead of being
	// asked for again.
	if (!bShapeMade)
	{
		Shape = FCollisionScene::CreateShape(Desc, ShapeMemory);
		bShapeMade = true;
	}
	return Shape;
}

btCollisionObject& FCollisionQueryShape::GetObject()
{
	btCollisionObject* Object = reinterpret_cast<btCollisionObject*>(ObjectMemory);
	if (!bObjectMade)
	{
		new (ObjectMemory) btCollisionObject();
		Object->setCollisionShape(GetShape());
		Object->setWorldTransform(Pose);
		bObjectMade = true;
	}
	return *Object;
}

void FCollisionQueryShape::GetTurnedBoundsAboutOrigin(btVector3& OutMin, btVector3& OutMax)
{
	if (Desc.IsCapsule())
	{
		CapsuleBoundsAboutOrigin(Pose.getBasis(), Desc.GetCapsuleRadius(), Desc.GetCapsuleAxisHalfLength(), OutMin, OutMax);
		return;
	}
	GetShape()->getAabb(btTransform(Pose.getBasis(), btVector3(0.f, 0.f, 0.f)), OutMin, OutMax);
}

void FCollisionQueryShape::CapsuleBoundsAboutOrigin(const btMatrix3x3& Basis, float Radius, float AxisHalfLength, btVector3& OutMin, btVector3& OutMax)
{
	CapsuleBounds(Basis, btVector3(0.f, 0.f, 0.f), Radius, AxisHalfLength, OutMin, OutMax);
}

void FCollisionQueryShape::CapsuleBounds(const btMatrix3x3& Basis, const btVector3& Centre, float Radius, float AxisHalfLength, btVector3& OutMin, btVector3& OutMax)
{
	// The scene's capsule is the library's capsule along Z of this radius and height twice the
	// axis half length; the library keeps half that height and asks radius and half height back.
	const btScalar Height = 2.f * AxisHalfLength;
	const btScalar HalfHeight = btScalar(0.5) * Height;
	btVector3 HalfExtents(Radius, Radius, Radius);
	HalfExtents[2] = Radius + HalfHeight;
	// For radius 30 and axis half length 60 the half extents are (30, 30, 90); tipped a quarter
	// turn about X, the absolute rows swap Y and Z, giving (30, 90, 30).
	const btMatrix3x3 Abs = Basis.absolute();
	const btVector3 Extent = HalfExtents.dot3(Abs[0], Abs[1], Abs[2]);
	OutMin = Centre - Extent;
	OutMax = Centre + Extent;
}
