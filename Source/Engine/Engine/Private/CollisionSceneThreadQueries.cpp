#include "Private/CollisionSceneThreadQueries.h"

#include "Private/BroadphaseSweepWalk.h"
#include "Private/CollisionSceneBody.h"

thread_local FCollisionSceneThreadQueries* FCollisionSceneThreadQueries::Current = nullptr;

namespace CollisionSceneThreadQueriesImpl
{
	// The world's ray callback of a line: the ray's inverse direction, signs and length made as the
	// world makes them, and each body the walk finds tested with the world's per-body ray test.
	struct FLineRay final : public btBroadphaseRayCallback
	{
		FLineRay(const btVector3& From, const btVector3& To, btCollisionWorld::RayResultCallback& InResult) : Result(InResult)
		{
			FromPose.setIdentity();
			FromPose.setOrigin(From);
			ToPose.setIdentity();
			ToPose.setOrigin(To);
			btVector3 Dir = To - From;
			Dir.normalize();
			for (int Axis = 0; Axis < 3; ++Axis)
			{
				m_rayDirectionInverse[Axis] = Dir[Axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / Dir[Axis];
				m_signs[Axis] = m_rayDirectionInverse[Axis] < 0.0;
			}
			m_lambda_max = Dir.dot(To - From);
		}

		virtual bool process(const btBroadphaseProxy* Proxy) override
		{
			if (Result.m_closestHitFraction == btScalar(0.f))
			{
				return false;
			}
			btCollisionObject* Object = static_cast<btCollisionObject*>(Proxy->m_clientObject);
			if (Result.needsCollision(Object->getBroadphaseHandle()))
			{
				btCollisionWorld::rayTestSingle(FromPose, ToPose, Object, Object->getCollisionShape(), Object->getWorldTransform(), Result);
			}
			return true;
		}

		btTransform FromPose;
		btTransform ToPose;
		btCollisionWorld::RayResultCallback& Result;
	};
}

using namespace CollisionSceneThreadQueriesImpl;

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
	Current->World.setBroadphase(&World.Broadphase);
	return Current->World;
}

void FCollisionSceneThreadQueries::LineTest(FCollisionSceneBulletWorld& World, const btVector3& From, const btVector3& To, btCollisionWorld::RayResultCallback& Result)
{
	FLineRay Ray(From, To, Result);
	FBroadphaseSweepWalk::Run(World.Broadphase, From, To, Ray, btVector3(0, 0, 0), btVector3(0, 0, 0));
}
