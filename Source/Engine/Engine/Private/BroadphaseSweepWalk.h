#pragma once

#include "CoreMinimal.h"

#include "Private/BroadphaseBoxWalk.h"
#include "Private/BroadphaseTreeCopy.h"

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btVector3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The broadphase's ray walk for a shape's sweep or a line (its ray test with the shape's bounds,
// zero for a line): the same bodies, handed over in the same order, for less. The library tests
// every node on the way with the ray against the node's bounds grown by the shape's, from a stack
// it keeps as a member (so one walk at a time). Here a cheap test of the sweep's whole box (with
// room for rounding) rules out the nodes the ray cannot reach, and the library's ray test, asked
// as the library asks it, decides each leaf. A node contains every leaf below it and the ray test
// passes a larger box whenever it passes a smaller one, so the leaves' own tests alone decide
// which bodies are handed over, and the inner nodes only need a test that never rules out what
// the library's would pass. The box is that test for every move: a ray test at the inner nodes
// as well (four lanes at once) pruned a few more of them, but in the arena's frame, with bullets'
// sweeps of 100 to 4,000 units and sight lines up to 4,000, it cost more than it saved (the
// frame's queries 1.14 million instructions with it, 0.93 without).
// The walk's stack is its own: walks may run on several threads at once.
class ENGINE_API FBroadphaseSweepWalk
{
public:
	// Calls Callback's process for every leaf the library's rayTest(From, To, Callback, BoundsMin,
	// BoundsMax) would, in its order, with the callback's own ray (direction inverse, signs, length).
	// A final callback class's process is called directly. As the library's, the walk goes on
	// whatever process returns. A callback with a Meets(Proxy, Bounds) member hears every leaf
	// the walk's box touches (with its bounds as the tree keeps them) before the ray test, and
	// answers false for one its process would pass over at once, leaving nothing changed (the
	// query's filter): in the arena's frame nine in ten of the leaves a bullet's sweep or a sight
	// line reaches are bodies its channel ignores. Such a callback may make its ray when it first
	// answers true.
	template <typename FCallback>
	static void Run(const btDbvtBroadphase& Broadphase, const btVector3& From, const btVector3& To, FCallback& Callback, const btVector3& BoundsMin,
		const btVector3& BoundsMax)
	{
		btVector3 BoxMin;
		btVector3 BoxMax;
		SweptBox(From, To, BoundsMin, BoundsMax, BoxMin, BoxMax);
		auto Leaf = [&](const btDbvtNode* Node) { Reach(static_cast<const btBroadphaseProxy*>(Node->data), Node->volume, From, Callback, BoundsMin, BoundsMax); };
		// The library walks its tree of moving bodies, then that of resting ones.
		for (const btDbvt& Set : Broadphase.m_sets)
		{
			FBroadphaseBoxWalk::WalkTree(Set.m_root, BoxMin, BoxMax, Leaf);
		}
	}

	// The same over copies of both trees (FCollisionSceneBroadphase::GetCopies), which may leave
	// out leaves the callback's process passes over at once, leaving nothing changed (those a
	// Meets callback would turn away).
	template <typename FCallback>
	static void Run(const FBroadphaseTreeCopy* Copies, const btVector3& From, const btVector3& To, FCallback& Callback, const btVector3& BoundsMin,
		const btVector3& BoundsMax)
	{
		btVector3 BoxMin;
		btVector3 BoxMax;
		SweptBox(From, To, BoundsMin, BoundsMax, BoxMin, BoxMax);
		const FBroadphaseBoxWalk::FBounds Box(BoxMin, BoxMax);
		auto Leaf = [&](const btBroadphaseProxy* Proxy, const btDbvtVolume& Volume) { Reach(Proxy, Volume, From, Callback, BoundsMin, BoundsMax); };
		Copies[0].Walk(Box, Leaf);
		Copies[1].Walk(Box, Leaf);
	}

private:
	// A leaf the walk's box touches: met, then handed over when the library's ray test passes it.
	template <typename FCallback>
	static void Reach(const btBroadphaseProxy* Proxy, const btDbvtVolume& Volume, const btVector3& From, FCallback& Callback, const btVector3& BoundsMin,
		const btVector3& BoundsMax)
	{
		if constexpr (requires { Callback.Meets(Proxy, Volume); })
		{
			if (!Callback.Meets(Proxy, Volume))
			{
				return;
			}
		}
		if (RayReaches(Volume, From, Callback, BoundsMin, BoundsMax))
		{
			Callback.process(Proxy);
		}
	}

	// The box about the shape's bounds at both ends of the ray, grown by room for the rounding
	// of the library's ray test, which works in the coordinates' own precision: a unit, and more
	// far from the origin. Every point of the ray lies between its ends, so the shape's bounds
	// about it stay inside. Every walk starts with it, thousands a frame: four lanes at once where
	// there are, the vectors' fourth floats masked out.
	static void SweptBox(const btVector3& From, const btVector3& To, const btVector3& BoundsMin, const btVector3& BoundsMax, btVector3& OutMin,
		btVector3& OutMax)
	{
#if defined(__SSE2__)
		const __m128 Start = _mm_loadu_ps(&From.x());
		const __m128 End = _mm_loadu_ps(&To.x());
		const __m128 Low = _mm_loadu_ps(&BoundsMin.x());
		const __m128 High = _mm_loadu_ps(&BoundsMax.x());
		const __m128 Sign = _mm_set1_ps(-0.f);
		__m128 Largest = _mm_max_ps(_mm_max_ps(_mm_andnot_ps(Sign, Start), _mm_andnot_ps(Sign, End)), _mm_max_ps(_mm_andnot_ps(Sign, Low), _mm_andnot_ps(Sign, High)));
		Largest = _mm_and_ps(Largest, _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)));
		Largest = _mm_max_ps(Largest, _mm_shuffle_ps(Largest, Largest, _MM_SHUFFLE(1, 0, 3, 2)));
		Largest = _mm_max_ps(Largest, _mm_shuffle_ps(Largest, Largest, _MM_SHUFFLE(2, 3, 0, 1)));
		const btScalar Room = btScalar(1) + _mm_cvtss_f32(Largest) * btScalar(1e-5);
		const __m128 Grow = _mm_set1_ps(Room);
		_mm_storeu_ps(OutMin.m_floats, _mm_sub_ps(_mm_min_ps(_mm_add_ps(Start, Low), _mm_add_ps(End, Low)), Grow));
		_mm_storeu_ps(OutMax.m_floats, _mm_add_ps(_mm_max_ps(_mm_add_ps(Start, High), _mm_add_ps(End, High)), Grow));
#else
		btVector3 Largest = From.absolute();
		Largest.setMax(To.absolute());
		Largest.setMax(BoundsMin.absolute());
		Largest.setMax(BoundsMax.absolute());
		const btScalar Room = btScalar(1) + Largest[Largest.maxAxis()] * btScalar(1e-5);
		OutMin = From + BoundsMin;
		OutMax = From + BoundsMax;
		OutMin.setMin(To + BoundsMin);
		OutMax.setMax(To + BoundsMax);
		OutMin -= btVector3(Room, Room, Room);
		OutMax += btVector3(Room, Room, Room);
#endif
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

	// The library's ray test of a node: its bounds grown by the shape's, the ray from 0 to its
	// length. A character's sweep starts inside the bounds of most leaves it meets (its
	// neighbours, the floor): that answers at once for a ray of a length.
	template <typename FCallback>
	static bool RayReaches(const btDbvtVolume& Volume, const btVector3& From, const FCallback& Callback, const btVector3& BoundsMin, const btVector3& BoundsMax)
	{
		const bool bLengthKnown = Callback.m_lambda_max >= btScalar(0);
		btVector3 Bounds[2];
		Bounds[0] = Volume.Mins() - BoundsMax;
		Bounds[1] = Volume.Maxs() - BoundsMin;
		btScalar Entry = btScalar(1);
		return (bLengthKnown && StartsInside(From, Bounds))
			|| btRayAabb2(From, Callback.m_rayDirectionInverse, Callback.m_signs, Bounds, Entry, btScalar(0), Callback.m_lambda_max);
	}
};
