#pragma once

#include "CoreMinimal.h"

#include "Private/BroadphaseBoxWalk.h"

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btVector3.h>

// The broadphase's ray walk for a shape's sweep (its ray test with the shape's bounds), for a
// short move: the same bodies, handed over in the same order, for less. The library tests every
// node on the way with the ray against the node's bounds grown by the shape's; a node the ray
// passes contains every leaf it passes, so only the leaves need the ray test, and a cheap test of
// the sweep's whole box (with room for rounding) rules out the inner nodes the ray cannot reach.
// Characters push and slide a few units at a time, every frame, among many others.
class ENGINE_API FBroadphaseSweepWalk
{
public:
	// Whether a move of Move with a shape of these bounds (about its centre) is short enough for
	// the box to stay close to the ray's own reach; a longer one is left to the library.
	static bool IsShortMove(const btVector3& Move, const btVector3& BoundsMin, const btVector3& BoundsMax)
	{
		const btVector3 Reach = Move.absolute();
		const btVector3 HalfSize = (BoundsMax - BoundsMin) * btScalar(0.5);
		return Reach[Reach.maxAxis()] <= HalfSize[HalfSize.minAxis()];
	}

	// Calls Callback's process for every leaf the library's rayTest(From, To, Callback, BoundsMin,
	// BoundsMax) would, in its order, with the callback's own ray (direction inverse, signs, length).
	// A final callback class's process is called directly.
	template <typename FCallback>
	static void Run(const btDbvtBroadphase& Broadphase, const btVector3& From, const btVector3& To, FCallback& Callback, const btVector3& BoundsMin,
		const btVector3& BoundsMax)
	{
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

private:
	// Room for the rounding of the library's ray test, which works in the coordinates' own
	// precision: a unit, and more far from the origin.
	static btScalar RoundingRoom(const btVector3& From, const btVector3& To, const btVector3& BoundsMin, const btVector3& BoundsMax)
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
	static bool StartsInside(const btVector3& From, const btVector3 Bounds[2])
	{
		return Bounds[0].x() < From.x() && From.x() < Bounds[1].x() && Bounds[0].y() < From.y() && From.y() < Bounds[1].y() && Bounds[0].z() < From.z()
			&& From.z() < Bounds[1].z();
	}

	// The box rules nodes out; the ray, as the library asks it, decides each leaf. A character's
	// sweep starts inside the bounds of most leaves it meets (its neighbours, the floor).
	template <typename FCallback>
	static void WalkTree(const btDbvtNode* Root, const btVector3& From, FCallback& Callback, const btVector3& BoundsMin, const btVector3& BoundsMax,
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
};
