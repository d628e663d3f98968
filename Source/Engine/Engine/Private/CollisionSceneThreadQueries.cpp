/*
 * Gives each thread its own dispatcher and pools for contact tests, run over a borrowed scene
 * broadphase.
 */
#include "Private/CollisionSceneThreadQueries.h"

#include "Private/CollisionSceneBody.h"

thread_local FCollisionSceneThreadQueries* FCollisionSceneThreadQueries::Current = nullptr;

// World has no broadphase until ContactWorld lends it one.
FCollisionSceneThreadQueries::FCollisionSceneThreadQueries()
	: Configuration(FCollisionSceneBulletWorld::SmallPools())
	, Dispatcher(&Configuration)
	, World(&Dispatcher, nullptr, &Configuration)
{
}

FCollisionSceneThreadQueries& FCollisionSceneThreadQueries::ForThisThread()
{
	static thread_local FCollisionSceneThreadQueries Queries;
	return Queries;
}

btCollisionWorld& FCollisionSceneThreadQueries::ContactWorld(FCollisionSceneBulletWorld& World)
{
	if (Current == nullptr)
	{
		return World.World;
	}
	// Set on every call, since one thread's world serves each scene world in turn: the next call
	// redirects a reference returned earlier.
	Current->World.setBroadphase(&World.Broadphase);
	return Current->World;
}
