#pragma once

// What a thread needs to run a collision scene's queries beside other threads.
#include "CoreMinimal.h"

#include <btBulletCollisionCommon.h>

struct FCollisionSceneBulletWorld;

/**
 * Bullet's contact tests take their algorithms and manifolds from their world's dispatcher's
 * pools: two threads querying one world at once would share them. A thread that runs a batch of
 * queries while the game thread waits makes its own with this (its dispatcher and configuration),
 * and the scene's queries use them while it is current; without one they use the world's own.
 * The scene's ray walks keep their stacks on their own (FBroadphaseSweepWalk). Nothing else a
 * query touches is written: the batch starts once the scene's waiting bodies are in their worlds,
 * and the game thread changes nothing until it ends.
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

private:
	static thread_local FCollisionSceneThreadQueries* Current;

	btDefaultCollisionConfiguration Configuration;
	btCollisionDispatcher Dispatcher;
	btCollisionWorld World;
};
