// The scene's queries: contact tests, point tests, sweeps and overlaps, with the library's
// callbacks they gather their answers through.
#include "Private/CollisionScene.h"

#include "Private/BroadphaseBoxWalk.h"
#include "Private/BroadphaseSweepWalk.h"
#include "Private/CollisionBoxSweep.h"
#include "Private/CollisionCapsuleSweep.h"
#include "Private/CollisionQueryShape.h"
#include "Private/CollisionRoundedBox.h"
#include "Private/CollisionSceneBody.h"
#include "Private/CollisionSceneThreadQueries.h"
#include "Private/CollisionShapeGeometry.h"

#include "Components/PrimitiveComponent.h"

using namespace CollisionSceneImpl;

namespace CollisionSceneImpl
{
	// Closer than this inside a body counts as touching, not starting inside it: a move that
	// stopped just short of a wall starts the next one outside.
	constexpr float PenetrationSlop = 0.01f;

	// FVector::IsNearlyZero's test, made here where the compiler sees it: every sweep asks it
	// once, and the call into Core cost more than the three comparisons.
	bool IsNearlyZeroMove(const FVector& Delta, float Tolerance)
	{
		return FMath::Abs(Delta.X) <= Tolerance && FMath::Abs(Delta.Y) <= Tolerance && FMath::Abs(Delta.Z) <= Tolerance;
	}

	bool ProxyPasses(const FCollisionSceneFilter& Filter, const btBroadphaseProxy* Proxy)
	{
		const btCollisionObject* Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
		const FBody* Body = Object ? BodyOf(Object) : nullptr;
		return Body != nullptr && FilterResponse(Filter, *Body) != ECR_Ignore;
	}

	FCollisionSceneHit MakeSceneHit(const FBody& Body, const FCollisionSceneFilter& Filter)
	{
		FCollisionSceneHit Hit;
		Hit.Component = Body.Component;
		Hit.Order = Body.Order;
		Hit.Response = FilterResponse(Filter, Body);
		return Hit;
	}

	// A body whose bounds hold Point, the query's filter passing it: a start inside it when Point
	// lies inside its shape.
	void AddIfInside(const FBody& Body, const FCollisionSceneFilter& Filter, const FVector& Point, FCollisionSceneHits& OutHits)
	{
		bool bInside = false;
		ClosestBodyPoint(Body, Point, bInside);
		if (bInside)
		{
			FCollisionSceneHit Hit = MakeSceneHit(Body, Filter);
			Hit.Time = 0.f;
			Hit.bStartPenetrating = true;
			Hit.ImpactPoint = Point;
			OutHits.Add(Hit);
		}
	}

	// The deepest penetration per body of a contact test.
	struct FPenetrationCallback : public btCollisionWorld::ContactResultCallback
	{
		FPenetrationCallback(const btCollisionObject* InQuery, const FCollisionSceneFilter& InFilter) : Query(InQuery), Filter(InFilter) {}

		virtual bool needsCollision(btBroadphaseProxy* Proxy) const override { return ProxyPasses(Filter, Proxy); }

		virtual btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* Wrap0, int, int, const btCollisionObjectWrapper* Wrap1, int, int) override
		{
			const float Depth = -Point.getDistance();
			if (Depth <= PenetrationSlop)
			{
				return 0;
			}
			const bool bQueryIsA = Wrap0->getCollisionObject() == Query;
			const btCollisionObject* Other = bQueryIsA ? Wrap1->getCollisionObject() : Wrap0->getCollisionObject();
			// The normal on B points towards A: the way out for A.
			const FVector OutNormal = FromBt(Point.m_normalWorldOnB) * (bQueryIsA ? 1.f : -1.f);
			Keep(Other, Depth, OutNormal, FromBt(bQueryIsA ? Point.getPositionWorldOnB() : Point.getPositionWorldOnA()));
			return 0;
		}

		// A penetration of Other deeper than the slop: the way out for the query, and the point of
		// Other's surface it leaves through.
		void Keep(const btCollisionObject* Other, float Depth, const FVector& OutNormal, const FVector& PointOnOther)
		{
			for (FDeepest& Entry : Found)
			{
				if (Entry.Object == Other)
				{
					if (Depth > Entry.Depth)
					{
						Entry = {Other, Depth, OutNormal, PointOnOther};
					}
					return;
				}
			}
			Found.Add({Other, Depth, OutNormal, PointOnOther});
		}

		struct FDeepest
		{
			const btCollisionObject* Object;
			float Depth;
			FVector Normal;
			FVector Point;
		};
		const btCollisionObject* Query;
		const FCollisionSceneFilter& Filter;
		TArray<FDeepest, TInlineAllocator<16>> Found;
	};

	void AddPenetrations(const FPenetrationCallback& Callback, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits)
	{
		for (const FPenetrationCallback::FDeepest& Entry : Callback.Found)
		{
			FCollisionSceneHit Hit = MakeSceneHit(*BodyOf(Entry.Object), Filter);
			Hit.Time = 0.f;
			Hit.bStartPenetrating = true;
			Hit.PenetrationDepth = Entry.Depth;
			Hit.PenetrationNormal = Entry.Normal;
			Hit.ImpactNormal = Entry.Normal;
			Hit.ImpactPoint = Entry.Point;
			OutHits.Add(Hit);
		}
	}

	// Whether a capsule at Centre starts inside a box body by more than the slop, as the contact
	// test would find (see CollisionShapeGeometry.h).
	bool CapsuleStartsInsideBox(const FCollisionShape& Capsule, const FQuat& Rotation, const FVector& Centre, const btCollisionObject& Object, const FBody& Body)
	{
		const btBoxShape& Box = *static_cast<const btBoxShape*>(Object.getCollisionShape());
		FCollisionCapsuleBoxTest Test;
		Test.CapsuleCentre = Centre;
		Test.CapsuleRotation = Rotation;
		Test.CapsuleRadius = Capsule.GetCapsuleRadius();
		Test.CapsuleAxisHalfLength = Capsule.GetCapsuleAxisHalfLength();
		return IsCapsuleInsideBox(Test, FromBt(Box.getHalfExtentsWithoutMargin()), Box.getMargin(), Body.Pose, PenetrationSlop);
	}

	FCollisionUprightCapsule UprightCapsuleOf(const FBody& Body)
	{
		return {Body.Pose.GetLocation(), Body.ShapeDesc.GetCapsuleRadius(), Body.ShapeDesc.GetCapsuleAxisHalfLength()};
	}

	// A plain box body (not a compound) as the library shapes it: its core and margin as its
	// shape keeps them, at the body's pose.
	FCollisionRoundedBox RoundedBoxOf(const btCollisionObject& Object, const FBody& Body)
	{
		const btBoxShape& Box = *static_cast<const btBoxShape*>(Object.getCollisionShape());
		return FCollisionRoundedBox(FromBt(Box.getHalfExtentsWithoutMargin()), Box.getMargin(), Body.Pose.GetRotation(), Body.Pose.GetLocation());
	}

	// A sphere at Centre against a box body, as the contact test would find it: kept when deeper
	// than the slop; true then.
	bool SphereStartsInsideBox(float Radius, const FVector& Centre, const btCollisionObject& Object, const FBody& Body, FPenetrationCallback& Penetrations)
	{
		const FCollisionRoundedBoxContact Contact = RoundedBoxOf(Object, Body).SphereDepth(Centre, Radius);
		if (Contact.Depth <= PenetrationSlop)
		{
			return false;
		}
		Penetrations.Keep(&Object, Contact.Depth, Contact.Normal, Contact.Point);
		return true;
	}

	// Each body's earliest hit along a sweep; every body is kept, so the fraction limit stays 1.
	struct FSweepCallback final : public btCollisionWorld::ConvexResultCallback
	{
		FSweepCallback(const FCollisionSceneFilter& InFilter, const FCollisionSceneHits& InSkip, const FVector& InDir)
			: Filter(InFilter), Skip(InSkip), Dir(InDir)
		{
		}

		virtual bool needsCollision(btBroadphaseProxy* Proxy) const override { return ProxyPasses(Filter, Proxy); }

		virtual btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool) override
		{
			Record(BodyOf(Result.m_hitCollisionObject), Result.m_hitFraction, FromBt(Result.m_hitPointLocal), FromBt(Result.m_hitNormalLocal));
			return 1.f;
		}

		void Record(const FBody* Body, float Fraction, const FVector& Point, FVector Normal)
		{
			for (const FCollisionSceneHit& Skipped : Skip)
			{
				if (Skipped.Component == Body->Component)
				{
					return;
				}
			}
			// The surface normal faces the way the query came from.
			if ((Normal | Dir) > 0.f)
			{
				Normal = -Normal;
			}
			for (FCollisionSceneHit& Hit : Hits)
			{
				if (Hit.Component == Body->Component)
				{
					if (Fraction < Hit.Time)
					{
						Hit.Time = Fraction;
						Hit.ImpactPoint = Point;
						Hit.ImpactNormal = Normal;
					}
					return;
				}
			}
			FCollisionSceneHit Hit = MakeSceneHit(*Body, Filter);
			Hit.Time = Fraction;
			Hit.ImpactPoint = Point;
			Hit.ImpactNormal = Normal;
			Hits.Add(Hit);
		}

		const FCollisionSceneFilter& Filter;
		const FCollisionSceneHits& Skip;
		FVector Dir;
		FCollisionSceneHits Hits;
	};

	struct FRayCallback final : public btCollisionWorld::RayResultCallback
	{
		FRayCallback(FSweepCallback& InSink, const FVector& InStart, const FVector& InEnd) : Sink(InSink), Start(InStart), End(InEnd) {}

		virtual bool needsCollision(btBroadphaseProxy* Proxy) const override { return ProxyPasses(Sink.Filter, Proxy); }

		virtual btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool) override
		{
			const float Fraction = Result.m_hitFraction;
			Sink.Record(BodyOf(Result.m_collisionObject), Fraction, Start + (End - Start) * Fraction, FromBt(Result.m_hitNormalLocal).GetSafeNormal());
			return 1.f;
		}

		FSweepCallback& Sink;
		FVector Start;
		FVector End;
	};

	// Bullet's convexSweepTest minus its work for a turning shape, for a shape that keeps its
	// rotation from start to end (every sweep here does): the swept bounds are the shape's own
	// bounds in that rotation moved along the path, where Bullet adds its motion to them twice
	// over and so tests bodies far off the path; each body on the path gets the same per-body
	// test. The walk also finds the bodies the shape starts inside (contactTest's own broadphase
	// query would be a second walk): every body whose bounds overlap the shape's at the start is
	// on the swept path; those it overlaps get the contact test and no sweep test, as a body the
	// sweep starts inside is never a sweep hit. Bullets sweep their spheres hundreds of times a
	// frame, and enemies probe the ground ahead with turned boxes.
	struct FSteadySweep final : public btBroadphaseRayCallback
	{
		FSteadySweep(FCollisionSceneBulletWorld& InWorld, const FCollisionShape& InShapeDesc, const FQuat& InRotation, const FVector& InStart, const FVector& InEnd,
			FSweepCallback& InResult, FPenetrationCallback& InPenetrations)
			: World(InWorld), ShapeDesc(InShapeDesc), Rotation(InRotation), StartPos(InStart), EndPos(InEnd)
			, From(MakeBtTransform(InRotation, InStart)), ToOrigin(ToBt(InEnd)), Result(InResult), Penetrations(InPenetrations)
			, bUprightCapsule(InShapeDesc.IsCapsule() && IsUprightRotation(InRotation)), bSphere(InShapeDesc.IsSphere())
			, MovingCapsule{InStart, InShapeDesc.GetCapsuleRadius(), InShapeDesc.GetCapsuleAxisHalfLength()}, Shape(InShapeDesc, From)
		{
			// The library's bounds of a shape at a pose are its bounds about the origin in that
			// rotation, moved to the pose's origin (the same sums).
			Shape.GetBoundsAboutOrigin(BoundsMin, BoundsMax);
			StartMin = From.getOrigin() + BoundsMin;
			StartMax = From.getOrigin() + BoundsMax;
		}

		// Over the trees' copies when they are current (a frame's batch of queries).
		void Run(const FCollisionSceneBulletWorld& Walked, uint64 Wanted)
		{
			if (const FBroadphaseTreeCopy* Copies = Walked.Broadphase.GetCopies(Wanted))
			{
				FBroadphaseSweepWalk::Run(Copies, From.getOrigin(), ToOrigin, *this, BoundsMin, BoundsMax);
			}
			else
			{
				FBroadphaseSweepWalk::Run(Walked.Broadphase, From.getOrigin(), ToOrigin, *this, BoundsMin, BoundsMax);
			}
		}

		// The bodies process passes over at once: those the query's filter ignores. The ray's
		// test comes only after a body the filter passes, so the ray is made for the first: most
		// bullets' sweeps meet none.
		bool Meets(const btBroadphaseProxy* Proxy, const btDbvtVolume&)
		{
			if (!ProxyPasses(Result.Filter, Proxy))
			{
				return false;
			}
			if (!bRayMade)
			{
				MakeRay();
			}
			return true;
		}

		// The ray as the library's sweep makes it: direction inverse, signs, length.
		void MakeRay()
		{
			const btVector3 Unnormalised = ToOrigin - From.getOrigin();
			const btVector3 Dir = Unnormalised.fuzzyZero() ? btVector3(0.f, 0.f, 0.f) : Unnormalised.normalized();
			for (int Axis = 0; Axis < 3; ++Axis)
			{
				m_rayDirectionInverse[Axis] = Dir[Axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / Dir[Axis];
				m_signs[Axis] = m_rayDirectionInverse[Axis] < btScalar(0);
			}
			m_lambda_max = Dir.dot(Unnormalised);
			bRayMade = true;
		}

		virtual bool process(const btBroadphaseProxy* Proxy) override
		{
			if (Result.m_closestHitFraction == btScalar(0))
			{
				return false;
			}
			btCollisionObject* Object = static_cast<btCollisionObject*>(Proxy->m_clientObject);
			if (!Result.needsCollision(Object->getBroadphaseHandle()))
			{
				return true;
			}
			const FBody* Body = BodyOf(Object);
			if (bSphere && Body->ShapeDesc.IsBox())
			{
				SweepSphere(*Object, *Body, TestAabbAgainstAabb2(StartMin, StartMax, Proxy->m_aabbMin, Proxy->m_aabbMax));
				return true;
			}
			const bool bUprightPair = IsClosedFormPair(*Body);
			if (TestAabbAgainstAabb2(StartMin, StartMax, Proxy->m_aabbMin, Proxy->m_aabbMax))
			{
				// Without a use for the depth, a capsule's start in a box is answered directly.
				const ECollisionCapsuleDepth CapsuleDepth = bUprightPair ? CompareCapsuleDepth(MovingCapsule, UprightCapsuleOf(*Body), PenetrationSlop) : ECollisionCapsuleDepth::Unsure;
				if (!bNeedInitialDepths && ShapeDesc.IsCapsule() && Body->ShapeDesc.IsBox())
				{
					if (CapsuleStartsInsideBox(ShapeDesc, Rotation, StartPos, *Object, *Body))
					{
						return true;
					}
				}
				else if (CapsuleDepth == ECollisionCapsuleDepth::Shallower)
				{
					// A neighbour it touches or barely overlaps: not a start inside it.
				}
				else if (CapsuleDepth == ECollisionCapsuleDepth::Deeper && !bNeedInitialDepths)
				{
					return true;
				}
				else
				{
					const int32 NumFound = Penetrations.Found.Num();
					btCollisionObject& Query = Shape.GetObject();
					Penetrations.Query = &Query;
					FCollisionSceneThreadQueries::ContactWorld(World).contactPairTest(&Query, Object, Penetrations);
					if (Penetrations.Found.Num() > NumFound)
					{
						return true;
					}
				}
			}
			if (ShapeDesc.IsBox() && Body->ShapeDesc.IsBox())
			{
				// Enemies probe the ground ahead with boxes, hundreds a frame.
				FCollisionBoxSweepHit Hit;
				if (SweepBoxAgainstBox(ShapeDesc.GetBox(), Rotation, StartPos, EndPos - StartPos, Body->ShapeDesc.GetBox(), Body->Pose.GetRotation(), Body->Pose.GetLocation(), Hit)
					&& Hit.Time < 1.f)
				{
					Result.Record(Body, Hit.Time, Hit.Point, Hit.Normal);
				}
				return true;
			}
			if (bUprightPair && SweepUprightCapsule(*Body))
			{
				return true;
			}
			const btTransform To(From.getBasis(), ToOrigin);
			btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(Shape.GetShape()), From, To, Object, Object->getCollisionShape(), Object->getWorldTransform(), Result, btScalar(0));
			return true;
		}

		// Two upright capsules or spheres: a sphere is an upright capsule without an axis, in any
		// rotation. Pawns rolling on a planet sweep a sphere along another every move, and bullets
		// fly past characters.
		bool IsClosedFormPair(const FBody& Body) const { return (bUprightCapsule || bSphere) && (Body.bUprightCapsule || Body.ShapeDesc.IsSphere()); }

		// Bullets' spheres against walls: the sphere's start in the box (when their bounds meet),
		// else its first contact, both in closed form.
		void SweepSphere(const btCollisionObject& Object, const FBody& Body, bool bStartBoundsMeet) const
		{
			if (bStartBoundsMeet && SphereStartsInsideBox(ShapeDesc.GetSphereRadius(), StartPos, Object, Body, Penetrations))
			{
				return;
			}
			FCollisionRoundedBoxContact Hit;
			if (RoundedBoxOf(Object, Body).SweepSphere(StartPos, EndPos - StartPos, ShapeDesc.GetSphereRadius(), Hit))
			{
				Result.Record(&Body, Hit.Time, Hit.Point, Hit.Normal);
			}
		}

		// Characters among characters (and spheres among spheres): an upright capsule's sweep past
		// another is answered in closed form; false leaves it to the library's search.
		bool SweepUprightCapsule(const FBody& Body) const
		{
			FCollisionCapsuleSweepHit Hit;
			const ECollisionCapsuleSweep Answer = SweepUprightCapsuleAgainstCapsule(MovingCapsule, EndPos - StartPos, UprightCapsuleOf(Body), Hit);
			if (Answer == ECollisionCapsuleSweep::Hit)
			{
				Result.Record(&Body, Hit.Time, Hit.Point, Hit.Normal);
			}
			return Answer != ECollisionCapsuleSweep::Unanswered;
		}

		// The world the contact tests of the bodies it starts inside go through (on this thread's dispatcher).
		FCollisionSceneBulletWorld& World;
		const FCollisionShape& ShapeDesc;
		FQuat Rotation;
		FVector StartPos;
		FVector EndPos;
		btTransform From;
		btVector3 ToOrigin;
		FSweepCallback& Result;
		FPenetrationCallback& Penetrations;
		// Whether the bodies the sweep starts inside are reported with their depths.
		bool bNeedInitialDepths = true;
		bool bRayMade = false;
		// The query is an upright capsule (characters), or a sphere, and that capsule at the start.
		bool bUprightCapsule;
		bool bSphere;
		FCollisionUprightCapsule MovingCapsule;
		btVector3 BoundsMin;
		btVector3 BoundsMax;
		btVector3 StartMin;
		btVector3 StartMax;

		// The query's shape at the start.
		FCollisionQueryShape Shape;
	};

	// Bodies whose bounds contain a point and that the query does not ignore. Ignored bodies are
	// left out here: a point inside many volumes the query passes through (pickup detectors
	// around a player) would otherwise outgrow the inline list on every trace.
	struct FPointCallback final : public btBroadphaseAabbCallback
	{
		explicit FPointCallback(const FCollisionSceneFilter& InFilter) : Filter(InFilter) {}

		virtual bool process(const btBroadphaseProxy* Proxy) override
		{
			const btCollisionObject* Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
			const FBody* Body = BodyOf(Object);
			if (Body != nullptr && FilterResponse(Filter, *Body) != ECR_Ignore)
			{
				Bodies.Add(Body);
			}
			return true;
		}

		const FCollisionSceneFilter& Filter;
		TArray<const FBody*, TInlineAllocator<16>> Bodies;
	};

	// The bodies the contact test of Query at Pose would meet in Worlds, in its order: those whose
	// bounds touch the query's (the library's bounds at the pose are those about the origin moved
	// there: the same sums).
	void GatherContactCandidates(FCollisionQueryShape& Query, const btTransform& Pose, FCollisionSceneBulletWorld* const* Worlds, int32 NumWorlds, FPointCallback& OutCandidates)
	{
		btVector3 Min;
		btVector3 Max;
		Query.GetBoundsAboutOrigin(Min, Max);
		Min = Pose.getOrigin() + Min;
		Max = Pose.getOrigin() + Max;
		for (int32 Index = 0; Index < NumWorlds; ++Index)
		{
			FBroadphaseBoxWalk::Run(Worlds[Index]->Broadphase, Min, Max, OutCandidates);
		}
	}

	// The world's ray callback of a line: the ray's inverse direction, signs and length made as the
	// world makes them, and each body the walk finds tested with the world's per-body ray test.
	// Its walk also finds the bodies the line starts inside (a point test of its own would be a
	// second walk): every body whose bounds hold the start touches the line's box, and the walk
	// meets it before its ray test, so a body is known to hold the start before the line can
	// record a hit on it, which it must not.
	struct FLineRay final : public btBroadphaseRayCallback
	{
		FLineRay(const btVector3& From, const btVector3& To, FRayCallback& InResult, FCollisionSceneHits& OutStartsInside)
			: Result(InResult), StartsInside(OutStartsInside)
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
			if (!Result.needsCollision(Object->getBroadphaseHandle()))
			{
				return true;
			}
			const FBody* Body = BodyOf(Object);
			if (Body != nullptr && Body->ShapeDesc.IsBox())
			{
				// Floors and walls: a slab test of the box's faces.
				float Time = 1.f;
				FVector Normal;
				if (RoundedBoxOf(*Object, *Body).LineHit(FromBt(FromPose.getOrigin()), FromBt(ToPose.getOrigin()), Time, Normal) && Time <= Result.m_closestHitFraction)
				{
					btCollisionWorld::LocalRayResult Hit(Object, nullptr, ToBt(Normal), Time);
					Result.addSingleResult(Hit, true);
				}
				return true;
			}
			btCollisionWorld::rayTestSingle(FromPose, ToPose, Object, Object->getCollisionShape(), Object->getWorldTransform(), Result);
			return true;
		}

		// The bodies process passes over at once are those the query's filter ignores; of the
		// others, those whose bounds (closed) hold the start may hold it inside their shape.
		bool Meets(const btBroadphaseProxy* Proxy, const btDbvtVolume& Bounds) const
		{
			const FCollisionSceneFilter& Filter = Result.Sink.Filter;
			if (!ProxyPasses(Filter, Proxy))
			{
				return false;
			}
			const btVector3& Start = FromPose.getOrigin();
			const btVector3& Mins = Bounds.Mins();
			const btVector3& Maxs = Bounds.Maxs();
			if (Mins.x() <= Start.x() && Maxs.x() >= Start.x() && Mins.y() <= Start.y() && Maxs.y() >= Start.y() && Mins.z() <= Start.z() && Maxs.z() >= Start.z())
			{
				AddIfInside(*BodyOf(static_cast<const btCollisionObject*>(Proxy->m_clientObject)), Filter, Result.Start, StartsInside);
			}
			return true;
		}

		btTransform FromPose;
		btTransform ToPose;
		FRayCallback& Result;
		FCollisionSceneHits& StartsInside;
	};

	// World's ray test of a line (btCollisionWorld::rayTest): the same bodies in the same order,
	// each with the world's per-body ray test, on any thread; and the bodies it starts inside, in
	// the order of the broadphase's walk.
	void LineTest(FCollisionSceneBulletWorld& World, const btVector3& From, const btVector3& To, FRayCallback& Result, FCollisionSceneHits& OutStartsInside)
	{
		FLineRay Ray(From, To, Result, OutStartsInside);
		const btVector3 NoBounds(0, 0, 0);
		const uint64 Wanted = AnswersWanted(Result.Sink.Filter);
		if (const FBroadphaseTreeCopy* Copies = World.Broadphase.GetCopies(Wanted))
		{
			FBroadphaseSweepWalk::Run(Copies, From, To, Ray, NoBounds, NoBounds);
		}
		else
		{
			FBroadphaseSweepWalk::Run(World.Broadphase, From, To, Ray, NoBounds, NoBounds);
		}
	}
}

bool FCollisionScene::OverlapBody(const UPrimitiveComponent* Component, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits) const
{
	if (PendingBodies.Num() > 0)
	{
		InsertPendingBodies();
	}
	FBody* const* Found = Bodies.Find(Component);
	if (Found == nullptr || !(*Found)->bInWorld)
	{
		return false;
	}
	// The contact test passes over the body itself.
	btCollisionObject& Object = (*Found)->Object;
	FPenetrationCallback Callback(&Object, Filter);
	FCollisionSceneBulletWorld* Worlds[MaxWorlds];
	for (int32 Index = 0, Num = GetWorlds(&Filter, Worlds); Index < Num; ++Index)
	{
		FCollisionSceneThreadQueries::ContactWorld(*Worlds[Index]).contactTest(&Object, Callback);
	}
	AddPenetrations(Callback, Filter, OutHits);
	return true;
}

void FCollisionScene::Penetrations(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits) const
{
	if (Shape.IsLine() || Shape.IsNearlyZero())
	{
		PointInside(Pos, Filter, OutHits);
		return;
	}
	const btTransform Pose = MakeBtTransform(Rot, Pos);
	FCollisionQueryShape QueryShape(Shape, Pose);
	btCollisionObject& Query = QueryShape.GetObject();
	FPenetrationCallback Callback(&Query, Filter);
	FCollisionSceneBulletWorld* Worlds[MaxWorlds];
	const int32 NumWorlds = GetWorlds(&Filter, Worlds);
	if (!Shape.IsSphere())
	{
		for (int32 Index = 0; Index < NumWorlds; ++Index)
		{
			FCollisionSceneThreadQueries::ContactWorld(*Worlds[Index]).contactTest(&Query, Callback);
		}
		AddPenetrations(Callback, Filter, OutHits);
		return;
	}
	// The contact test's own walk, with a sphere's depth in a box answered directly.
	FPointCallback Candidates(Filter);
	GatherContactCandidates(QueryShape, Pose, Worlds, NumWorlds, Candidates);
	for (const FBody* Body : Candidates.Bodies)
	{
		if (Body->ShapeDesc.IsBox())
		{
			SphereStartsInsideBox(Shape.GetSphereRadius(), Pos, Body->Object, *Body, Callback);
		}
		else
		{
			FCollisionSceneThreadQueries::ContactWorld(*Bullet).contactPairTest(&Query, const_cast<btCollisionObject*>(&Body->Object), Callback);
		}
	}
	AddPenetrations(Callback, Filter, OutHits);
}

void FCollisionScene::PointInside(const FVector& Point, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits) const
{
	FPointCallback Callback(Filter);
	FCollisionSceneBulletWorld* Worlds[MaxWorlds];
	for (int32 Index = 0, Num = GetWorlds(&Filter, Worlds); Index < Num; ++Index)
	{
		FBroadphaseBoxWalk::Run(Worlds[Index]->Broadphase, ToBt(Point), ToBt(Point), Callback);
	}
	for (const FBody* Body : Callback.Bodies)
	{
		AddIfInside(*Body, Filter, Point, OutHits);
	}
}

void FCollisionScene::SweepSteady(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, const FCollisionSceneFilter& Filter,
	bool bNeedInitialDepths, FCollisionSceneHits& OutInitial, FCollisionSceneHits& OutHits) const
{
	// Not value-initialised: that would clear the list's inline room on every sweep.
	FCollisionSceneHits NoneSkipped;
	FSweepCallback Callback(Filter, NoneSkipped, End - Start);
	FPenetrationCallback Penetrated(nullptr, Filter);
	FSteadySweep Walk(*Bullet, Shape, Rot, Start, End, Callback, Penetrated);
	Walk.bNeedInitialDepths = bNeedInitialDepths;
	const uint64 Wanted = AnswersWanted(Filter);
	FCollisionSceneBulletWorld* Worlds[MaxWorlds];
	for (int32 Index = 0, Num = GetWorlds(&Filter, Worlds); Index < Num; ++Index)
	{
		Walk.Run(*Worlds[Index], Wanted);
	}
	// Most bullets' sweeps meet nothing: nothing to hand on.
	if (Penetrated.Found.Num() > 0)
	{
		AddPenetrations(Penetrated, Filter, OutInitial);
	}
	if (Callback.Hits.Num() > 0)
	{
		OutHits.Append(Callback.Hits);
	}
}

void FCollisionScene::Sweep(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, const FCollisionSceneFilter& Filter,
	bool bFindInitialOverlaps, FCollisionSceneHits& OutHits) const
{
	FCollisionSceneHits Initial;
	const FVector Delta = End - Start;
	const bool bMoves = !IsNearlyZeroMove(Delta, 1.e-4f);
	const bool bLine = Shape.IsLine() || Shape.IsNearlyZero();
	if (bMoves && !bLine)
	{
		SweepSteady(Shape, Rot, Start, End, Filter, bFindInitialOverlaps, Initial, OutHits);
	}
	else if (bMoves)
	{
		// The line's walk finds the bodies it starts inside too, and passes over them.
		FSweepCallback Callback(Filter, Initial, Delta);
		FRayCallback Ray(Callback, Start, End);
		FCollisionSceneBulletWorld* Worlds[MaxWorlds];
		for (int32 Index = 0, Num = GetWorlds(&Filter, Worlds); Index < Num; ++Index)
		{
			LineTest(*Worlds[Index], ToBt(Start), ToBt(End), Ray, Initial);
		}
		if (Callback.Hits.Num() > 0)
		{
			OutHits.Append(Callback.Hits);
		}
	}
	else
	{
		Penetrations(Shape, Rot, Start, Filter, Initial);
	}
	if (bFindInitialOverlaps && Initial.Num() > 0)
	{
		// A line starting inside a shape leaves it backwards along the line.
		for (FCollisionSceneHit& Hit : Initial)
		{
			if (Hit.PenetrationNormal.IsZero())
			{
				Hit.PenetrationNormal = Hit.ImpactNormal = -Delta.GetSafeNormal();
			}
		}
		OutHits.Append(Initial);
	}
}

void FCollisionScene::Overlap(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits,
	bool bNeedDepths) const
{
	if (bNeedDepths || !Shape.IsCapsule() || Shape.IsNearlyZero())
	{
		Penetrations(Shape, Rot, Pos, Filter, OutHits);
		return;
	}
	// The contact test's own walk, with a capsule's start in a box answered directly.
	const btTransform Pose = MakeBtTransform(Rot, Pos);
	FCollisionQueryShape Query(Shape, Pose);
	FPointCallback Candidates(Filter);
	FCollisionSceneBulletWorld* Worlds[MaxWorlds];
	GatherContactCandidates(Query, Pose, Worlds, GetWorlds(&Filter, Worlds), Candidates);
	FPenetrationCallback Others(nullptr, Filter);
	const bool bUpright = IsUprightRotation(Rot);
	for (const FBody* Body : Candidates.Bodies)
	{
		// Characters among characters: their capsules' overlap is answered directly, but near its border.
		const ECollisionCapsuleDepth CapsuleDepth = bUpright && Body->bUprightCapsule
			? CompareCapsuleDepth({Pos, Shape.GetCapsuleRadius(), Shape.GetCapsuleAxisHalfLength()}, UprightCapsuleOf(*Body), PenetrationSlop)
			: ECollisionCapsuleDepth::Unsure;
		if (CapsuleDepth == ECollisionCapsuleDepth::Shallower)
		{
			continue;
		}
		if (!Body->ShapeDesc.IsBox() && CapsuleDepth == ECollisionCapsuleDepth::Unsure)
		{
			Others.Query = &Query.GetObject();
			FCollisionSceneThreadQueries::ContactWorld(*Bullet).contactPairTest(&Query.GetObject(), const_cast<btCollisionObject*>(&Body->Object), Others);
		}
		else if (CapsuleDepth == ECollisionCapsuleDepth::Deeper || CapsuleStartsInsideBox(Shape, Rot, Pos, Body->Object, *Body))
		{
			FCollisionSceneHit Hit = MakeSceneHit(*Body, Filter);
			Hit.Time = 0.f;
			Hit.bStartPenetrating = true;
			Hit.ImpactPoint = Pos;
			OutHits.Add(Hit);
		}
	}
	AddPenetrations(Others, Filter, OutHits);
}
