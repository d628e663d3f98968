#pragma once

#include "CoreMinimal.h"

#include "Private/BroadphaseTreeCopy.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <atomic>
#include <bit>

// The scene's broadphase: the library's, counting the changes to its trees, with copies of them
// laid out for the walks of a frame's queries (FBroadphaseTreeCopy): for each channel the queries
// asked for, the trees' leaves that answer it (taken from copies of the whole trees). The copies
// are made when the queries of a frame are about to run, of the trees that changed since; a query
// walks them only while its trees stay as they were copied, and the trees themselves otherwise:
// characters' moves during the frame change the trees between their queries, and a copy per query
// would cost more than the walk it saves. Every change to the trees goes through here: the
// library's calls (bodies added, moved, removed) count themselves, and the scene's own steps go
// through Step and RebuildTree.
class ENGINE_API FCollisionSceneBroadphase final : public btDbvtBroadphase
{
public:
	explicit FCollisionSceneBroadphase(btOverlappingPairCache* Pairs);

	virtual btBroadphaseProxy* createProxy(const btVector3& Min, const btVector3& Max, int ShapeType, void* UserPointer, int Group, int Mask, btDispatcher* Dispatcher) override;
	virtual void destroyProxy(btBroadphaseProxy* Proxy, btDispatcher* Dispatcher) override;
	virtual void setAabb(btBroadphaseProxy* Proxy, const btVector3& Min, const btVector3& Max, btDispatcher* Dispatcher) override;
	virtual void calculateOverlappingPairs(btDispatcher* Dispatcher) override;
	virtual void resetPool(btDispatcher* Dispatcher) override;

	// The frame step without its pair search: it rebalances the trees a little and moves the
	// bodies that did not move since the last step into the tree of resting ones.
	void Step(btDispatcher* Dispatcher);
	// Rebuilds one tree (0: moving bodies', 1: resting ones') balanced, leaves in groups of LeafGroup.
	void RebuildTree(int32 Set, int32 LeafGroup);

	// Copies each tree that changed since its last copy, with each leaf's answers, and the leaves
	// of each channel asked since.
	void CopyTrees(FBroadphaseTreeCopy::FAnswersOf AnswersOf);
	// Copies of both trees, in the library's order of walking them, of the leaves that answer
	// Wanted, a channel's one bit (CollisionSceneImpl::AnswersWanted): a query on that channel
	// walks them to the leaves it could get a response from. None when a tree changed since it was
	// copied, for a query of object types, or for a channel not asked for before the last copy
	// (which notes it for the next). Asked on one thread at a time or on several (PrepareConcurrentQueries).
	const FBroadphaseTreeCopy* GetCopies(uint64 Wanted) const;

private:
	static constexpr int32 NumChannels = 32;

	// A change to the tree of moving bodies (0), of resting ones (1), or to both. Most frames
	// move a few bodies in the moving tree and leave the resting one as it was.
	void NoteChange(int32 Set) { ++Changes[Set]; }
	void NoteChange()
	{
		NoteChange(0);
		NoteChange(1);
	}
	// The tree a proxy's leaf is in.
	static int32 SetOf(const btBroadphaseProxy* Proxy);
	bool IsCurrent(const uint64 (&At)[2]) const { return At[0] == Changes[0] && At[1] == Changes[1]; }

	uint64 Changes[2] = {};
	uint64 CopiedAt[2] = {~uint64(0), ~uint64(0)};
	FBroadphaseTreeCopy Copies[2];
	// The channels queries asked for, one bit each (once set, only read): their leaves are
	// copied from then on.
	mutable std::atomic<uint32> AskedChannels{0};
	uint64 ChannelCopiedAt[NumChannels][2];
	FBroadphaseTreeCopy ChannelCopies[NumChannels][2];
};

// Built into the queries: every sweep and line asks it.
FORCEINLINE const FBroadphaseTreeCopy* FCollisionSceneBroadphase::GetCopies(uint64 Wanted) const
{
	// A channel's query wants the one bit of its channel.
	if (Wanted == 0 || (Wanted & (Wanted - 1)) != 0 || Wanted >= (uint64(1) << NumChannels))
	{
		return nullptr;
	}
	const int32 Channel = std::countr_zero(Wanted);
	if ((AskedChannels.load(std::memory_order_relaxed) & (1u << Channel)) == 0)
	{
		AskedChannels.fetch_or(1u << Channel, std::memory_order_relaxed);
		return nullptr;
	}
	return IsCurrent(ChannelCopiedAt[Channel]) ? ChannelCopies[Channel] : nullptr;
}
