#pragma once

#include "CoreMinimal.h"

class btBroadphaseRayCallback;
class btDbvtBroadphase;
class btVector3;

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
	static bool IsShortMove(const btVector3& Move, const btVector3& BoundsMin, const btVector3& BoundsMax);

	// Calls Callback's process for every leaf the library's rayTest(From, To, Callback, BoundsMin,
	// BoundsMax) would, in its order, with the callback's own ray (direction inverse, signs, length).
	static void Run(const btDbvtBroadphase& Broadphase, const btVector3& From, const btVector3& To, btBroadphaseRayCallback& Callback, const btVector3& BoundsMin,
		const btVector3& BoundsMax);
};
