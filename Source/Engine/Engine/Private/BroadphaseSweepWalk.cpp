#include "Private/BroadphaseSweepWalk.h"

#include "Private/BroadphaseBoxWalk.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace BroadphaseSweepWalkImpl
{
	// Room for the rounding of the library's ray test, which works in the coordinates' own
	// precision: a unit, and more far from the origin.
	btScalar RoundingRoom(const btVector3& From, const btVector3& To, const btVector3& BoundsMin, const btVector3& BoundsMax)
	{
		btVector3 Largest = From.absolute();
		Largest.setMax(To.absolute());
		Largest.setMax(BoundsMin.absolute());
		Largest.setMax(BoundsMax.absolute());
		return btScalar(1) + Largest[Largest.maxAxis()] * btScalar(1e-5);
	}

	// Whether From lies strictly inside the bounds on every axis. The library's ray test then
	// passes whatever the direction: each axis's entry, (near bound - From) times the direction's
	// inverse, is below 0 and each exit above it (the signs of a difference and of a product of
	// non-zero numbers are exact), so the ray is inside at 0, within [0, length] for any length
	// of at least 0.
	bool StartsInside(const btVector3& From, const btVector3 Bounds[2])
	{
		return Bounds[0].x() < From.x() && From.x() < Bounds[1].x() && Bounds[0].y() < From.y() && From.y() < Bounds[1].y() && Bounds[0].z() < From.z()
			&& From.z() < Bounds[1].z();
	}

	// The box rules nodes out; the ray, as the library asks it, decides each leaf. A character's
	// sweep starts inside the bounds of most leaves it meets (its neighbours, the floor).
	void WalkTree(const btDbvtNode* Root, const btVector3& From, btBroadphaseRayCallback& Callback, const btVector3& BoundsMin, const btVector3& BoundsMax,
		const btVector3& BoxMin, const btVector3& BoxMax)
	{
		const bool bLengthKnown = Callback.m_lambda_max >= btScalar(0);
		auto Leaf = [&](const btDbvtNode* Node)
		{
			btVector3 Bounds[2];
			Bounds[0] = Node->volume.Mins() - BoundsMax;
			Bounds[1] = Node->volume.Maxs() - BoundsMin;
			btScalar Entry = btScalar(1);
			if ((bLengthKnown && StartsInside(From, Bounds))
				|| btRayAabb2(From, Callback.m_rayDirectionInverse, Callback.m_signs, Bounds, Entry, btScalar(0), Callback.m_lambda_max))
			{
				Callback.process(static_cast<const btBroadphaseProxy*>(Node->data));
			}
		};
		FBroadphaseBoxWalk::WalkTree(Root, BoxMin, BoxMax, Leaf);
	}
}

bool FBroadphaseSweepWalk::IsShortMove(const btVector3& Move, const btVector3& BoundsMin, const btVector3& BoundsMax)
{
	const btVector3 Reach = Move.absolute();
	const btVector3 HalfSize = (BoundsMax - BoundsMin) * btScalar(0.5);
	return Reach[Reach.maxAxis()] <= HalfSize[HalfSize.minAxis()];
}

void FBroadphaseSweepWalk::Run(const btDbvtBroadphase& Broadphase, const btVector3& From, const btVector3& To, btBroadphaseRayCallback& Callback,
	const btVector3& BoundsMin, const btVector3& BoundsMax)
{
	using namespace BroadphaseSweepWalkImpl;
	// Every point of the ray lies between its ends, so the shape's bounds about it stay inside
	// the box about both.
	btVector3 BoxMin = From + BoundsMin;
	btVector3 BoxMax = From + BoundsMax;
	BoxMin.setMin(To + BoundsMin);
	BoxMax.setMax(To + BoundsMax);
	const btScalar Room = RoundingRoom(From, To, BoundsMin, BoundsMax);
	BoxMin -= btVector3(Room, Room, Room);
	BoxMax += btVector3(Room, Room, Room);
	// The library walks its tree of moving bodies, then that of resting ones.
	for (const btDbvt& Set : Broadphase.m_sets)
	{
		WalkTree(Set.m_root, From, Callback, BoundsMin, BoundsMax, BoxMin, BoxMax);
	}
}
