#pragma once

#include "CoreMinimal.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// The broadphase's box walk (its aabbTest) for less: the same leaves, handed over in the same
// order. The library walks each tree depth first from a stack that it fills with both children of
// every node the box touches and grows on the heap past 64; this walk tests the children before it
// keeps them, goes on into the second at once and keeps the first only when both touch, so that
// its stack holds one node a level. Every query of a character (its moves' sweeps, its overlaps,
// its floor's blockers) walks the trees, hundreds of times a frame.
class ENGINE_API FBroadphaseBoxWalk
{
public:
	// Calls Callback's process for every leaf the library's aabbTest(Min, Max, Callback) would,
	// in its order: the tree of moving bodies, then that of resting ones. A final callback class's
	// process is called directly, and can be inlined into the walk.
	template <typename FCallback>
	static void Run(const btDbvtBroadphase& Broadphase, const btVector3& Min, const btVector3& Max, FCallback& Callback)
	{
		auto Leaf = [&Callback](const btDbvtNode* Node) { Callback.process(static_cast<const btBroadphaseProxy*>(Node->data)); };
		for (const btDbvt& Set : Broadphase.m_sets)
		{
			WalkTree(Set.m_root, Min, Max, Leaf);
		}
	}

	// Calls Leaf(Node) for every leaf of the tree whose bounds touch the box (bounds are closed),
	// in the order of the library's walk: depth first, a node's second child before its first.
	template <typename FLeaf>
	static void WalkTree(const btDbvtNode* Root, const btVector3& Min, const btVector3& Max, FLeaf& Leaf)
	{
		auto AnyInner = [](const btDbvtNode*) { return true; };
		WalkTree(Root, Min, Max, Leaf, AnyInner);
	}

	// The same, going into an inner node the box touches only when Inner(Node) also holds: a
	// walk that wants fewer leaves than the box's (a ray's) prunes with it, in the same order.
	template <typename FLeaf, typename FInner>
	static void WalkTree(const btDbvtNode* Root, const btVector3& Min, const btVector3& Max, FLeaf& Leaf, FInner& Inner)
	{
		const FBounds Box(Min, Max);
		if (Root != nullptr && Box.Touches(Root->volume) && (Root->isleaf() || Inner(Root)))
		{
			WalkFrom(Root, Box, Leaf, Inner);
		}
	}

	// The box, and the test of a node's bounds against it: the library's own comparisons, so a
	// non-number touches nothing.
	struct FBounds
	{
#if defined(__SSE__)
		FBounds(const btVector3& InMin, const btVector3& InMax) : Min(_mm_loadu_ps(&InMin.x())), Max(_mm_loadu_ps(&InMax.x())) {}

		bool Touches(const btDbvtVolume& Volume) const
		{
			const __m128 Below = _mm_cmple_ps(_mm_loadu_ps(&Volume.Mins().x()), Max);
			const __m128 Above = _mm_cmpge_ps(_mm_loadu_ps(&Volume.Maxs().x()), Min);
			return (_mm_movemask_ps(_mm_and_ps(Below, Above)) & 7) == 7;
		}

		__m128 Min;
		__m128 Max;
#else
		FBounds(const btVector3& InMin, const btVector3& InMax) : Min(InMin), Max(InMax) {}

		bool Touches(const btDbvtVolume& Volume) const
		{
			const btVector3& Mins = Volume.Mins();
			const btVector3& Maxs = Volume.Maxs();
			return Mins.x() <= Max.x() && Maxs.x() >= Min.x() && Mins.y() <= Max.y() && Maxs.y() >= Min.y() && Mins.z() <= Max.z() && Maxs.z() >= Min.z();
		}

		btVector3 Min;
		btVector3 Max;
#endif
	};

private:
	static constexpr int32 StackSize = 64;

	// Walks the subtree of Node, which touches the box. A node kept on a full stack is walked
	// at once instead, from a stack of its own, before the one the walk would have gone on with:
	// the library's order either way.
	// A child is kept when the box touches it and, an inner node, Inner lets the walk in.
	template <typename FInner>
	static bool Enters(const btDbvtNode* Child, const FBounds& Box, FInner& Inner)
	{
		return Box.Touches(Child->volume) && (Child->isleaf() || Inner(Child));
	}

	template <typename FLeaf, typename FInner>
	static void WalkFrom(const btDbvtNode* Node, const FBounds& Box, FLeaf& Leaf, FInner& Inner)
	{
		const btDbvtNode* Stack[StackSize];
		int32 Num = 0;
		for (;;)
		{
			if (Node->isinternal())
			{
				const btDbvtNode* First = Node->childs[0];
				const btDbvtNode* Second = Node->childs[1];
				const bool bFirst = Enters(First, Box, Inner);
				if (Enters(Second, Box, Inner))
				{
					if (bFirst)
					{
						if (Num == StackSize)
						{
							WalkFrom(Second, Box, Leaf, Inner);
							Node = First;
							continue;
						}
						Stack[Num++] = First;
					}
					Node = Second;
					continue;
				}
				if (bFirst)
				{
					Node = First;
					continue;
				}
			}
			else
			{
				Leaf(Node);
			}
			if (Num == 0)
			{
				return;
			}
			Node = Stack[--Num];
		}
	}
};
