#pragma once

// What a thread needs to run a collision scene's queries beside other threads.
#include "CoreMinimal.h"

#include <btBulletCollisionCommon.h>

struct FCollisionSceneBulletWorld;

/**
 * Bullet's contact tests take their algorithms and manifolds from their world's dispatcher's
 * pools, and its ray tests walk the broadphase from a stack the broadphase keeps as a member: two
 * threads querying one world at once would share both. A thread that runs a batch of queries
 * while the game thread waits makes its own with this (its dispatcher, configuration and ray
 * stack), and the scene's queries use them while it is current; without one they use the world's
 * own. Nothing else a query touches is written: the batch starts once the scene's waiting bodies
 * are in their worlds, and the game thread changes nothing until it ends.
 */
class FCollisionSceneThreadQueries
{
public:
	FCollisionSceneThreadQueries();
	FCollisionSceneThreadQueries(const FCollisionSceneThreadQueries&) = delete;
	FCollisionSceneThreadQueries& operator=(const FCollisionSceneThreadQueries&) = delete;

	// The calling thread's, made on its first use.
	static FCollisionSceneThreadQueries& ForThisThread();
	// The calling thread's while it runs concurrent queries, else null.
	static FCollisionSceneThreadQueries* GetCurrent() { return Current; }
	static void SetCurrent(FCollisionSceneThreadQueries* Queries) { Current = Queries; }

	// The world a query's contact tests in World go through: a world of no bodies over World's
	// broadphase with the thread's dispatcher while one is current, else World's own.
	static btCollisionWorld& ContactWorld(FCollisionSceneBulletWorld& World);
	// The broadphase's ray test (both trees, in its order); from the thread's stack while one is current.
	static void RayTest(btDbvtBroadphase& Broadphase, const btVector3& From, const btVector3& To, btBroadphaseRayCallback& Callback, const btVector3& BoundsMin,
		const btVector3& BoundsMax);
	// World's ray test of a line (btCollisionWorld::rayTest); over the thread's walk while one is current.
	static void LineTest(FCollisionSceneBulletWorld& World, const btVector3& From, const btVector3& To, btCollisionWorld::RayResultCallback& Result);

private:
	void WalkRay(btDbvtBroadphase& Broadphase, const btVector3& From, const btVector3& To, btBroadphaseRayCallback& Callback, const btVector3& BoundsMin,
		const btVector3& BoundsMax);

	static thread_local FCollisionSceneThreadQueries* Current;

	btDefaultCollisionConfiguration Configuration;
	btCollisionDispatcher Dispatcher;
	btCollisionWorld World;
	btAlignedObjectArray<const btDbvtNode*> RayStack;
};
