#pragma once

#include "CoreMinimal.h"

#include "Private/BroadphaseBoxWalk.h"

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btVector3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The broadphase's ray walk for a shape's sweep or a line (its ray test with the shape's bounds,
// zero for a line): the same bodies, handed over in the same order, for less. The library tests
// every node on the way with the ray against the node's bounds grown by the shape's, from a stack
// it keeps as a member (so one walk at a time). Here a cheap test of the sweep's whole box (with
// room for rounding) rules out first the nodes the ray cannot reach, most of them; the library's
// ray test, asked as the library asks it, decides each leaf. A node contains every leaf below it
// and the ray test passes a larger box whenever it passes a smaller one, so the leaves' own tests
// alone decide which bodies are handed over, and the inner nodes only need a test that never
// rules out what the library's would pass. For a short move (characters push and slide a few
// units at a time) the box stays close to the ray's reach and is that test; for a long one
// (bullets' sweeps and lines, thousands a frame) a four-lane ray test with the same room is.
// The walk's stack is its own: walks may run on several threads at once.
class ENGINE_API FBroadphaseSweepWalk
{
public:
	// Whether a move of Move with a shape of these bounds (about its centre) is short enough for
	// the box to stay close to the ray's own reach.
	static bool IsShortMove(const btVector3& Move, const btVector3& BoundsMin, const btVector3& BoundsMax)
	{
		const btVector3 Reach = Move.absolute();
		const btVector3 HalfSize = (BoundsMax - BoundsMin) * btScalar(0.5);
		return Reach[Reach.maxAxis()] <= HalfSize[HalfSize.minAxis()];
	}

	// Calls Callback's process for every leaf the library's rayTest(From, To, Callback, BoundsMin,
	// BoundsMax) would, in its order, with the callback's own ray (direction inverse, signs, length).
	// A final callback class's process is called directly. As the library's, the walk goes on
	// whatever process returns.
	template <typename FCallback>
	static void Run(const btDbvtBroadphase& Broadphase, const btVector3& From, const btVector3& To, FCallback& Callback, const btVector3& BoundsMin,
		const btVector3& BoundsMax)
	{
		btVector3 BoxMin;
		btVector3 BoxMax;
		[[maybe_unused]] const btScalar Room = SweptBox(From, To, BoundsMin, BoundsMax, BoxMin, BoxMax);
		// The box rules nodes out; the ray, as the library asks it, decides each leaf. A
		// character's sweep starts inside the bounds of most leaves it meets (its neighbours, the floor).
		const bool bLengthKnown = Callback.m_lambda_max >= btScalar(0);
		auto Exact = [&](const btDbvtNode* Node) { return RayReaches(Node, From, Callback, BoundsMin, BoundsMax, bLengthKnown); };
		auto Leaf = [&](const btDbvtNode* Node)
		{
			if (Exact(Node))
			{
				Callback.process(static_cast<const btBroadphaseProxy*>(Node->data));
			}
		};
		if (IsShortMove(To - From, BoundsMin, BoundsMax))
		{
			// The library walks its tree of moving bodies, then that of resting ones.
			for (const btDbvt& Set : Broadphase.m_sets)
			{
				FBroadphaseBoxWalk::WalkTree(Set.m_root, BoxMin, BoxMax, Leaf);
			}
			return;
		}
		// A long move's box holds many inner nodes its ray passes by: a cheaper ray test prunes
		// them (at the leaves the exact one alone costs less than both).
#if defined(__SSE2__)
		const FInnerRay Ray(From, Callback.m_rayDirectionInverse, Callback.m_lambda_max, BoundsMin, BoundsMax, Room);
		auto Inner = [&Ray](const btDbvtNode* Node) { return Ray.Reaches(Node); };
#else
		auto& Inner = Exact;
#endif
		for (const btDbvt& Set : Broadphase.m_sets)
		{
			FBroadphaseBoxWalk::WalkTree(Set.m_root, BoxMin, BoxMax, Leaf, Inner);
		}
	}

private:
	// The box about the shape's bounds at both ends of the ray, grown by room for the rounding
	// of the library's ray test, which works in the coordinates' own precision: a unit, and more
	// far from the origin. Every point of the ray lies between its ends, so the shape's bounds
	// about it stay inside. Returns the room. Every walk starts with it, thousands a frame: four
	// lanes at once where there are, the vectors' fourth floats masked out.
	static btScalar SweptBox(const btVector3& From, const btVector3& To, const btVector3& BoundsMin, const btVector3& BoundsMax, btVector3& OutMin,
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
		return Room;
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
		return Room;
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

	// The library's ray test of a node: its bounds grown by the shape's, the ray from 0 to its length.
	template <typename FCallback>
	static bool RayReaches(const btDbvtNode* Node, const btVector3& From, const FCallback& Callback, const btVector3& BoundsMin, const btVector3& BoundsMax,
		bool bLengthKnown)
	{
		btVector3 Bounds[2];
		Bounds[0] = Node->volume.Mins() - BoundsMax;
		Bounds[1] = Node->volume.Maxs() - BoundsMin;
		btScalar Entry = btScalar(1);
		return (bLengthKnown && StartsInside(From, Bounds))
			|| btRayAabb2(From, Callback.m_rayDirectionInverse, Callback.m_signs, Bounds, Entry, btScalar(0), Callback.m_lambda_max);
	}

#if defined(__SSE2__)
	// A cheaper ray test for pruning inner nodes, four lanes at once: the node's bounds grown by
	// the shape's and by Room, the ray's entry and exit on each axis, its start and end in the
	// fourth lane. Room (a unit at least) is far more than the rounding of either this or the
	// library's test, so it passes every node the library's would: along an axis the ray does not
	// move (the library's large inverse) a start within the grown slab passes that axis, one a
	// unit outside it fails both.
	struct FInnerRay
	{
		// The vectors' fourth floats are loaded too and masked out of the answer.
		FInnerRay(const btVector3& InFrom, const btVector3& InverseDirection, btScalar Length, const btVector3& BoundsMin, const btVector3& BoundsMax, btScalar Room)
		{
			const __m128 Grow = _mm_set1_ps(Room);
			From = _mm_loadu_ps(&InFrom.x());
			Inverse = _mm_loadu_ps(&InverseDirection.x());
			Low = _mm_add_ps(_mm_loadu_ps(&BoundsMax.x()), Grow);
			High = _mm_sub_ps(_mm_loadu_ps(&BoundsMin.x()), Grow);
			Ends = _mm_setr_ps(0.f, 0.f, 0.f, Length);
			Axes = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
		}

		bool Reaches(const btDbvtNode* Node) const
		{
			const __m128 Near = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_loadu_ps(&Node->volume.Mins().x()), Low), From), Inverse);
			const __m128 Far = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_loadu_ps(&Node->volume.Maxs().x()), High), From), Inverse);
			// The fourth lane: entry at the start (0), exit at the end (the length).
			const __m128 Entries = _mm_and_ps(Axes, _mm_min_ps(Near, Far));
			const __m128 Exits = _mm_or_ps(_mm_and_ps(Axes, _mm_max_ps(Near, Far)), Ends);
			__m128 Entry = _mm_max_ps(Entries, _mm_shuffle_ps(Entries, Entries, _MM_SHUFFLE(1, 0, 3, 2)));
			Entry = _mm_max_ps(Entry, _mm_shuffle_ps(Entry, Entry, _MM_SHUFFLE(2, 3, 0, 1)));
			__m128 Exit = _mm_min_ps(Exits, _mm_shuffle_ps(Exits, Exits, _MM_SHUFFLE(1, 0, 3, 2)));
			Exit = _mm_min_ps(Exit, _mm_shuffle_ps(Exit, Exit, _MM_SHUFFLE(2, 3, 0, 1)));
			// Only a sure miss prunes: a non-number compares as no order, and the leaves decide.
			return _mm_comigt_ss(Entry, Exit) == 0;
		}

		__m128 From;
		__m128 Inverse;
		__m128 Low;
		__m128 High;
		__m128 Ends;
		__m128 Axes;
	};
#endif

};
