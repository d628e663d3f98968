/*
 * Passes the proxy of each leaf touching a box to a callback, tree by tree.
 */
#include "Private/BroadphaseBoxWalk.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

void FBroadphaseBoxWalk::Run(const btDbvtBroadphase& Broadphase, const btVector3& Min, const btVector3& Max, btBroadphaseAabbCallback& Callback)
{
	// Only a leaf's data is a proxy; inner nodes keep children there.
	auto Leaf = [&Callback](const btDbvtNode* Node) { Callback.process(static_cast<const btBroadphaseProxy*>(Node->data)); };
	for (const btDbvt& Set : Broadphase.m_sets)
	{
		// An empty tree's null root is skipped.
		WalkTree(Set.m_root, Min, Max, Leaf);
	}
}
