// Bodies that join the scene together, and the broadphase trees they would otherwise unbalance.
//
// Bullet's tree puts a new leaf beside the nearest one it finds on its way down: bodies added in
// the order they lie (the boxes of rooms in a row, a level after another) each went under the one
// before, and the tree grew as deep as a list. So a batch reaches the broadphase median first (a
// balanced tree's order), and a tree that is still deeper than a balanced one could be is rebuilt
// top-down, once, after the batch or the frame step that made it so.
#include "Private/CollisionScene.h"

#include "Private/CollisionSceneBody.h"
#include "Private/SceneBodyUpdateRecord.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

namespace CollisionSceneBatchImpl
{
	// Leaves of this few are paired by Bullet's closest-pair search (cubic in them) at the
	// bottom of a rebuild; above it the rebuild splits at the middle of the longest axis.
	constexpr int32 RebuildLeafGroup = 8;

	int32 LeafDepth(const btDbvtNode* Leaf)
	{
		int32 Depth = 0;
		for (const btDbvtNode* Node = Leaf; Node != nullptr; Node = Node->parent)
		{
			++Depth;
		}
		return Depth;
	}

	// A balanced tree of N leaves is about log2(N) deep; twice that and some leaves' slack is
	// what the broadphase's own small rebalancing keeps without help.
	bool IsTooDeep(int32 Depth, int32 NumLeaves)
	{
		int32 BalancedDepth = 1;
		while ((1 << BalancedDepth) < NumLeaves && BalancedDepth < 30)
		{
			++BalancedDepth;
		}
		return Depth > 2 * (BalancedDepth + 4);
	}

	// The bodies' order level by level of a balanced split of their places: each range's median
	// along its longest axis, then the medians of its halves.
	void OrderMedianFirst(TArray<FCollisionSceneBody*>& Bodies)
	{
		struct FRange
		{
			int32 Begin;
			int32 End;
		};
		TArray<FCollisionSceneBody*> Ordered;
		Ordered.Reserve(Bodies.Num());
		TArray<FRange> Queue;
		Queue.Reserve(Bodies.Num());
		Queue.Add({0, Bodies.Num()});
		for (int32 Next = 0; Next < Queue.Num(); ++Next)
		{
			const FRange Range = Queue[Next];
			FBox Places(ForceInit);
			for (int32 Index = Range.Begin; Index < Range.End; ++Index)
			{
				Places += Bodies[Index]->Pose.GetLocation();
			}
			const FVector Size = Places.GetSize();
			const int32 Axis = Size.X >= Size.Y && Size.X >= Size.Z ? 0 : (Size.Y >= Size.Z ? 1 : 2);
			const int32 Middle = Range.Begin + (Range.End - Range.Begin) / 2;
			// Ties keep the batch's order, so that one batch always makes one tree.
			std::stable_sort(Bodies.GetData() + Range.Begin, Bodies.GetData() + Range.End, [Axis](const FCollisionSceneBody* A, const FCollisionSceneBody* B) {
				return A->Pose.GetLocation()[Axis] < B->Pose.GetLocation()[Axis];
			});
			Ordered.Add(Bodies[Middle]);
			if (Middle > Range.Begin)
			{
				Queue.Add({Range.Begin, Middle});
			}
			if (Middle + 1 < Range.End)
			{
				Queue.Add({Middle + 1, Range.End});
			}
		}
		Bodies = MoveTemp(Ordered);
	}
}

void FCollisionScene::BeginBodyBatch()
{
	++BatchDepth;
}

void FCollisionScene::EndBodyBatch()
{
	check(BatchDepth > 0);
	if (--BatchDepth == 0 && PendingBodies.Num() > 0)
	{
		InsertPendingBodies();
	}
}

void FCollisionScene::PrepareConcurrentQueries() const
{
	if (PendingBodies.Num() > 0)
	{
		InsertPendingBodies();
	}
	FCollisionSceneBulletWorld* const Worlds[MaxWorlds] = {Bullet.Get(), SetApart.Get(), Volumes.Get()};
	for (FCollisionSceneBulletWorld* World : Worlds)
	{
		if (World != nullptr)
		{
			World->Broadphase.CopyTrees([](const btBroadphaseProxy* Proxy) { return AnswersOf(Proxy); });
		}
	}
}

void FCollisionScene::GetTreeDepths(int32& OutMoving, int32& OutResting) const
{
	if (PendingBodies.Num() > 0)
	{
		InsertPendingBodies();
	}
	OutMoving = btDbvt::maxdepth(Bullet->Broadphase.m_sets[0].m_root);
	OutResting = btDbvt::maxdepth(Bullet->Broadphase.m_sets[1].m_root);
}

void FCollisionScene::InsertPendingBodies() const
{
	using namespace CollisionSceneBatchImpl;
	// The broadphase's proxies move: no body update repeats one made before.
	FSceneBodyUpdateRecord::Forget();
	TArray<FCollisionSceneBody*> Batch = MoveTemp(PendingBodies);
	PendingBodies.Reset();
	OrderMedianFirst(Batch);
	int32 Deepest[MaxWorlds] = {};
	for (FCollisionSceneBody* Body : Batch)
	{
		Body->bPending = false;
		FCollisionSceneBulletWorld& World = WorldOf(*Body);
		World.World.addCollisionObject(&Body->Object);
		const btDbvtProxy* Proxy = static_cast<const btDbvtProxy*>(Body->Object.getBroadphaseHandle());
		int32& WorldDeepest = Deepest[Body->bSetApart ? 1 : (Body->bVolume ? 2 : 0)];
		WorldDeepest = FMath::Max(WorldDeepest, LeafDepth(Proxy->leaf));
	}
	FCollisionSceneBulletWorld* const Worlds[MaxWorlds] = {Bullet.Get(), SetApart.Get(), Volumes.Get()};
	for (int32 Index = 0; Index < MaxWorlds; ++Index)
	{
		if (Worlds[Index] != nullptr && IsTooDeep(Deepest[Index], Worlds[Index]->Broadphase.m_sets[0].m_leaves))
		{
			Worlds[Index]->Broadphase.RebuildTree(0, RebuildLeafGroup);
		}
	}
}

void FCollisionScene::RebalanceRestingTree(FCollisionSceneBulletWorld& World, int32 NumMoved)
{
	using namespace CollisionSceneBatchImpl;
	// The step puts each proxy it moves at the head of the resting list.
	FCollisionSceneBroadphase& Broadphase = World.Broadphase;
	int32 Deepest = 0;
	int32 NumSeen = 0;
	for (const btDbvtProxy* Proxy = Broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT]; Proxy != nullptr && NumSeen < NumMoved; Proxy = Proxy->links[1])
	{
		Deepest = FMath::Max(Deepest, LeafDepth(Proxy->leaf));
		++NumSeen;
	}
	if (IsTooDeep(Deepest, Broadphase.m_sets[1].m_leaves))
	{
		FSceneBodyUpdateRecord::Forget();
		Broadphase.RebuildTree(1, RebuildLeafGroup);
	}
}
