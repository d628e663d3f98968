#include "Private/CollisionSceneBroadphase.h"

FCollisionSceneBroadphase::FCollisionSceneBroadphase(btOverlappingPairCache* Pairs) : btDbvtBroadphase(Pairs)
{
	for (uint64(&At)[2] : ChannelCopiedAt)
	{
		At[0] = At[1] = ~uint64(0);
	}
}

btBroadphaseProxy* FCollisionSceneBroadphase::createProxy(const btVector3& Min, const btVector3& Max, int ShapeType, void* UserPointer, int Group, int Mask,
	btDispatcher* Dispatcher)
{
	// A new body goes into the moving tree.
	NoteChange(0);
	return btDbvtBroadphase::createProxy(Min, Max, ShapeType, UserPointer, Group, Mask, Dispatcher);
}

void FCollisionSceneBroadphase::destroyProxy(btBroadphaseProxy* Proxy, btDispatcher* Dispatcher)
{
	NoteChange(SetOf(Proxy));
	btDbvtBroadphase::destroyProxy(Proxy, Dispatcher);
}

void FCollisionSceneBroadphase::setAabb(btBroadphaseProxy* Proxy, const btVector3& Min, const btVector3& Max, btDispatcher* Dispatcher)
{
	// A moving body stays in its tree; a resting one moves to the moving tree.
	if (SetOf(Proxy) == 1)
	{
		NoteChange(1);
	}
	NoteChange(0);
	btDbvtBroadphase::setAabb(Proxy, Min, Max, Dispatcher);
}

void FCollisionSceneBroadphase::calculateOverlappingPairs(btDispatcher* Dispatcher)
{
	NoteChange();
	btDbvtBroadphase::calculateOverlappingPairs(Dispatcher);
}

void FCollisionSceneBroadphase::resetPool(btDispatcher* Dispatcher)
{
	NoteChange();
	btDbvtBroadphase::resetPool(Dispatcher);
}

void FCollisionSceneBroadphase::Step(btDispatcher* Dispatcher)
{
	// The step reorders the moving tree a little every time. The resting tree changes when it takes
	// the bodies of the stage that comes round (those that did not move for as many steps as there
	// are stages), and for a while after, as many steps as it then has bodies, while the step
	// reorders it a little too.
	NoteChange(0);
	if (m_fixedleft > 0 || m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT] != nullptr)
	{
		NoteChange(1);
	}
	const bool bDeferred = m_deferedcollide;
	m_deferedcollide = false;
	collide(Dispatcher);
	m_deferedcollide = bDeferred;
}

void FCollisionSceneBroadphase::RebuildTree(int32 Set, int32 LeafGroup)
{
	NoteChange(Set);
	m_sets[Set].optimizeTopDown(LeafGroup);
}

void FCollisionSceneBroadphase::CopyTrees(FBroadphaseTreeCopy::FAnswersOf AnswersOf)
{
	const uint32 Asked = AskedChannels.load(std::memory_order_relaxed);
	for (int32 Set = 0; Set < 2; ++Set)
	{
		if (CopiedAt[Set] != Changes[Set])
		{
			Copies[Set].Copy(m_sets[Set], AnswersOf);
			CopiedAt[Set] = Changes[Set];
		}
		for (uint32 Left = Asked; Left != 0; Left &= Left - 1)
		{
			const int32 Channel = std::countr_zero(Left);
			if (ChannelCopiedAt[Channel][Set] != Changes[Set])
			{
				ChannelCopies[Channel][Set].CopyAnswering(Copies[Set], uint64(1) << Channel);
				ChannelCopiedAt[Channel][Set] = Changes[Set];
			}
		}
	}
}

int32 FCollisionSceneBroadphase::SetOf(const btBroadphaseProxy* Proxy)
{
	return static_cast<const btDbvtProxy*>(Proxy)->stage == STAGECOUNT ? 1 : 0;
}
