#pragma once

#include "CoreMinimal.h"
#include "CollisionShape.h"
#include "Private/CollisionScene.h"

#include <btBulletCollisionCommon.h>

// A query's Bullet shape and its collision object at the query's pose, on the stack (queries run
// many times a frame and stay off the heap), each made on first use: among characters most sweeps
// and overlaps answer every body they meet in closed form, and need the library's shape only for
// its bounds, which a capsule's and a sphere's (bullets') are worked out as the library works them.
class ENGINE_API FCollisionQueryShape
{
public:
	// Desc and Pose are the query's own and outlive this.
	FCollisionQueryShape(const FCollisionShape& InDesc, const btTransform& InPose) : Desc(InDesc), Pose(InPose) {}
	// Inline: most bullets' sweeps never make the library's shape, and leave nothing to undo.
	~FCollisionQueryShape()
	{
		if (bObjectMade || Shape != nullptr)
		{
			DestroyMade();
		}
	}
	FCollisionQueryShape(const FCollisionQueryShape&) = delete;
	FCollisionQueryShape& operator=(const FCollisionQueryShape&) = delete;

	// The library's shape (null for a shape it has none for).
	btCollisionShape* GetShape();
	// The shape's collision object at the pose, for contact tests.
	btCollisionObject& GetObject();
	// The library's bounds of the shape in the pose's rotation, about the origin. A sphere's
	// inline: bullets ask them hundreds of times a frame.
	void GetBoundsAboutOrigin(btVector3& OutMin, btVector3& OutMax)
	{
		if (Desc.IsSphere())
		{
			SphereBoundsAboutOrigin(Desc.GetSphereRadius(), OutMin, OutMax);
			return;
		}
		GetTurnedBoundsAboutOrigin(OutMin, OutMax);
	}

	// The bounds the library gives a capsule of the scene (see FCollisionScene::CreateShape) in
	// the rotation Basis about the origin: the same operations in the same order.
	static void CapsuleBoundsAboutOrigin(const btMatrix3x3& Basis, float Radius, float AxisHalfLength, btVector3& OutMin, btVector3& OutMax);
	// The bounds the library gives a sphere of the scene about the origin, in any rotation: its
	// radius (which is also its margin) each way. The library's sphere gives its radius (under a
	// scaling of one) as its margin; its bounds are the pose's origin less and plus that margin.
	static void SphereBoundsAboutOrigin(float Radius, btVector3& OutMin, btVector3& OutMax)
	{
		const btVector3 Extent(Radius, Radius, Radius);
		const btVector3 Origin(0.f, 0.f, 0.f);
		OutMin = Origin - Extent;
		OutMax = Origin + Extent;
	}
	// The same about Centre, as the library gives them for a capsule at a pose.
	static void CapsuleBounds(const btMatrix3x3& Basis, const btVector3& Centre, float Radius, float AxisHalfLength, btVector3& OutMin, btVector3& OutMax);

private:
	void DestroyMade();
	// The bounds of any shape but a sphere.
	void GetTurnedBoundsAboutOrigin(btVector3& OutMin, btVector3& OutMax);

	const FCollisionShape& Desc;
	const btTransform& Pose;
	alignas(16) unsigned char ShapeMemory[FCollisionScene::ShapeMemorySize];
	btCollisionShape* Shape = nullptr;
	bool bShapeMade = false;
	alignas(btCollisionObject) unsigned char ObjectMemory[sizeof(btCollisionObject)];
	bool bObjectMade = false;
};
