// The collision scene's questions about a region and a body: how many bodies touch a box, whether
// any of them changed since an answer was kept, which of them a query blocks on, and the point of
// a body closest to a point.
#include "Private/CollisionScene.h"

#include "Private/BroadphaseBoxWalk.h"
#include "Private/CollisionSceneBody.h"
#include "Private/CollisionShapeGeometry.h"

using namespace CollisionSceneImpl;

namespace CollisionSceneImpl
{
	// Counts the bodies whose bounds touch a box, and notes one changed after a generation. The
	// broadphase's tree may keep a moved body's bounds enlarged, so each proxy's own bounds
	// decide: the count is the same for the same bodies whatever the tree did meanwhile.
	struct FRegionCallback final : public btBroadphaseAabbCallback
	{
		FRegionCallback(const FBox& Box, uint32 InIgnoredActorId, uint64 InSinceGeneration)
			: Min(ToBt(Box.Min)), Max(ToBt(Box.Max)), IgnoredActorId(InIgnoredActorId), SinceGeneration(InSinceGeneration)
		{
		}

		virtual bool process(const btBroadphaseProxy* Proxy) override
		{
			if (!TestAabbAgainstAabb2(Min, Max, Proxy->m_aabbMin, Proxy->m_aabbMax))
			{
				return true;
			}
			const FBody* Body = BodyOf(static_cast<const btCollisionObject*>(Proxy->m_clientObject));
			if (IgnoredActorId != 0 && Body->ActorId == IgnoredActorId)
			{
				return true;
			}
			bChanged |= Body->ChangedAt > SinceGeneration;
			++Num;
			return true;
		}

		btVector3 Min;
		btVector3 Max;
		uint32 IgnoredActorId;
		uint64 SinceGeneration;
		int32 Num = 0;
		bool bChanged = false;
	};
}

namespace CollisionSceneImpl
{
	struct FBlockerCallback final : public btBroadphaseAabbCallback
	{
		FBlockerCallback(const FBox& Box, const FCollisionSceneFilter& InFilter, FCollisionSceneBlockerVisitor& InVisitor)
			: Min(ToBt(Box.Min)), Max(ToBt(Box.Max)), Filter(InFilter), Visitor(InVisitor)
		{
		}

		virtual bool process(const btBroadphaseProxy* Proxy) override
		{
			// The filter first: it turns most bodies away, and their bounds need no test.
			const FBody* Body = BodyOf(static_cast<const btCollisionObject*>(Proxy->m_clientObject));
			if (bStopped || Body == nullptr || FilterResponse(Filter, *Body) != ECR_Block || !TestAabbAgainstAabb2(Min, Max, Proxy->m_aabbMin, Proxy->m_aabbMax))
			{
				return true;
			}
			// A compound body is handed over as a line: no visitor reads it as one plain shape.
			bStopped = !Visitor.Visit({Body->Component, Body->ShapeDesc, Body->Pose});
			return true;
		}

		btVector3 Min;
		btVector3 Max;
		const FCollisionSceneFilter& Filter;
		FCollisionSceneBlockerVisitor& Visitor;
		bool bStopped = false;
	};
}

bool FCollisionScene::VisitBlockers(const FBox& Box, const FCollisionSceneFilter& Filter, FCollisionSceneBlockerVisitor& Visitor) const
{
	FBlockerCallback Callback(Box, Filter, Visitor);
	FCollisionSceneBulletWorld* Worlds[MaxWorlds];
	for (int32 Index = 0, Num = GetWorlds(&Filter, Worlds); Index < Num && !Callback.bStopped; ++Index)
	{
		FBroadphaseBoxWalk::Run(Worlds[Index]->Broadphase, Callback.Min, Callback.Max, Callback);
	}
	return !Callback.bStopped;
}

int32 FCollisionScene::CountBodiesTouching(const FBox& Box, uint32 IgnoredActorId) const
{
	int32 Num = 0;
	CountUnchangedBodies(Box, IgnoredActorId, MAX_uint64, Num);
	return Num;
}

bool FCollisionScene::HasChangedWithin(const FBox& Box, uint32 IgnoredActorId, uint64 SinceGeneration, int32 NumBodiesThen) const
{
	if (Generation == SinceGeneration)
	{
		return false;
	}
	// A body unchanged since then touched Box then too, so it was counted: the same count means
	// none of those counted then has gone.
	int32 Num = 0;
	return !CountUnchangedBodies(Box, IgnoredActorId, SinceGeneration, Num) || Num != NumBodiesThen;
}

bool FCollisionScene::CountUnchangedBodies(const FBox& Box, uint32 IgnoredActorId, uint64 SinceGeneration, int32& OutNum) const
{
	FRegionCallback Callback(Box, IgnoredActorId, SinceGeneration);
	FCollisionSceneBulletWorld* Worlds[MaxWorlds];
	for (int32 Index = 0, Num = GetWorlds(nullptr, Worlds); Index < Num; ++Index)
	{
		FBroadphaseBoxWalk::Run(Worlds[Index]->Broadphase, Callback.Min, Callback.Max, Callback);
	}
	OutNum = Callback.Num;
	return !Callback.bChanged;
}

bool FCollisionScene::HasBody(const UPrimitiveComponent* Component) const
{
	return Bodies.Contains(Component);
}

int32 FCollisionScene::NumBodies() const
{
	return Bodies.Num();
}

float FCollisionScene::ClosestPoint(const UPrimitiveComponent* Component, const FVector& Point, FVector& OutPointOnBody) const
{
	FBody* const* Found = Bodies.Find(Component);
	if (Found == nullptr)
	{
		return -1.f;
	}
	bool bInside = false;
	const FVector OnBody = ClosestBodyPoint(**Found, Point, bInside);
	if (bInside)
	{
		OutPointOnBody = Point;
		return 0.f;
	}
	OutPointOnBody = OnBody;
	return FVector::Dist(Point, OutPointOnBody);
}
