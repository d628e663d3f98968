#pragma once

// What the collision scene keeps of each body and of its Bullet world, shared by its sources.
#include "Private/CollisionScene.h"
#include "Private/CollisionSceneBroadphase.h"

#include <btBulletCollisionCommon.h>

#include <memory>

// The boxes of a compound body (a primitive's body setup), each built in memory of its own so
// that a refresh that keeps their number rebuilds them in place, without the heap.
struct FCollisionSceneCompound
{
	struct alignas(16) FPartMemory
	{
		uint8 Bytes[FCollisionScene::ShapeMemorySize];
	};

	// A box in world units, and its place in the body (the body's scale applied, no scale left).
	struct FPart
	{
		FCollisionShape Shape;
		FTransform Local;
	};

	FCollisionSceneCompound() = default;
	FCollisionSceneCompound(const FCollisionSceneCompound&) = delete;
	FCollisionSceneCompound& operator=(const FCollisionSceneCompound&) = delete;
	~FCollisionSceneCompound() { DestroyParts(); }

	btCollisionShape* PartShape(int32 Index) const { return reinterpret_cast<btCollisionShape*>(Memory[Index].Bytes); }
	void DestroyParts()
	{
		for (int32 Index = 0; Index < NumBuilt; ++Index)
		{
			PartShape(Index)->~btCollisionShape();
		}
		NumBuilt = 0;
	}

	TArray<FPart> Parts;
	std::unique_ptr<FPartMemory[]> Memory;
	int32 NumBuilt = 0;
	// Boxes of the setup left out at the last refresh (warned of when the number changes).
	int32 NumRefused = 0;
};

struct FCollisionSceneBody
{
	btCollisionObject Object;
	TUniquePtr<btCollisionShape> Shape;
	// A line for a compound body: no query answers it as one plain shape.
	FCollisionShape ShapeDesc;
	// Set for a body of a primitive's body setup boxes; Shape is then their compound.
	TUniquePtr<FCollisionSceneCompound> Compound;
	FTransform Pose;
	UPrimitiveComponent* Component = nullptr;
	uint32 ComponentId = 0;
	uint32 ActorId = 0;
	uint64 Order = 0;
	// The scene's generation at the body's last change.
	uint64 ChangedAt = 0;
	ECollisionChannel ObjectType = ECC_WorldStatic;
	FCollisionResponseContainer Responses;
	// What the body answers (CollisionSceneImpl::AnswersOf), made with its responses.
	uint64 Answers = 0;
	bool bInWorld = false;
	// In its world's counts but waiting, in an open batch, for the broadphase.
	bool bPending = false;
	// An upright capsule (characters): sweeps and overlaps of another answer it in closed form.
	bool bUprightCapsule = false;
	// Kept in the set-apart world: its shape answers queries of its own object type only.
	bool bSetApart = false;
	// Kept in the volumes' world: it blocks no channel.
	bool bVolume = false;
};

struct FCollisionSceneBulletWorld
{
	// Bullet's default pools (4,096 contact manifolds and as many pair algorithms) are megabytes
	// cleared whenever a world is made, which dominated the cost of making one; our worlds hold
	// few bodies, and Bullet takes from the heap when a pool runs out.
	static btDefaultCollisionConstructionInfo SmallPools()
	{
		btDefaultCollisionConstructionInfo Info;
		Info.m_defaultMaxPersistentManifoldPoolSize = 128;
		Info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
		return Info;
	}

	// The scene only answers queries: no simulation reads overlapping pairs, so the broadphase
	// keeps none (with pairs, every body update walked both trees to record the bodies it touched).
	FCollisionSceneBulletWorld() { Broadphase.m_deferedcollide = true; }

	// The world's refresh of a body's broadphase box after its transform was set, as the world's
	// own (updateSingleAabb) makes it, float for float, for a body of this scene (a collision
	// object, not a rigid body) with Desc its shape; a capsule's box is worked out without asking
	// its shape. The broadphase is told every time: it moves a resting body to its moving set
	// even when the box stays, which later walks' orders depend on.
	ENGINE_API void UpdateBounds(btCollisionObject& Object, const FCollisionShape& Desc);

	btDefaultCollisionConfiguration Configuration{SmallPools()};
	btCollisionDispatcher Dispatcher{&Configuration};
	btNullPairCache Pairs;
	FCollisionSceneBroadphase Broadphase{&Pairs};
	btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
};

namespace CollisionSceneImpl
{
	using FBody = FCollisionSceneBody;

	inline btVector3 ToBt(const FVector& V) { return btVector3(V.X, V.Y, V.Z); }
	inline btQuaternion ToBt(const FQuat& Q) { return btQuaternion(Q.X, Q.Y, Q.Z, Q.W); }
	inline FVector FromBt(const btVector3& V) { return FVector(V.x(), V.y(), V.z()); }

	inline bool IsIdentity(const FQuat& Rot) { return Rot.X == 0.f && Rot.Y == 0.f && Rot.Z == 0.f && Rot.W == 1.f; }
	// The identity's basis is exactly the identity matrix; most queries are unrotated, so they
	// skip building it from the quaternion.
	FORCEINLINE btTransform MakeBtTransform(const FQuat& Rot, const FVector& Pos)
	{
		return IsIdentity(Rot) ? btTransform(btMatrix3x3::getIdentity(), ToBt(Pos)) : btTransform(ToBt(Rot), ToBt(Pos));
	}

	// The response a query with Filter gets from Body, its ignore lists applied: the channels
	// first, the ignore lists' searches only for a body the query would meet. Asked of every body
	// a query's walk meets.
	inline ECollisionResponse FilterResponse(const FCollisionSceneFilter& Filter, const FBody& Body)
	{
		ECollisionResponse Response = ECR_Ignore;
		if (Filter.ObjectTypes != 0)
		{
			Response = (Filter.ObjectTypes & (1 << (int32)Body.ObjectType)) != 0 && !Filter.bIgnoreTouches ? ECR_Overlap : ECR_Ignore;
		}
		else
		{
			Response = FMath::Min(Body.Responses.GetResponse(Filter.Channel), Filter.QueryResponses.GetResponse(Body.ObjectType));
			// Most bodies a crowd's queries meet answer nothing: they go first.
			if (Response == ECR_Ignore || (Response == ECR_Overlap && Filter.bIgnoreTouches) || (Response == ECR_Block && Filter.bIgnoreBlocks))
			{
				return ECR_Ignore;
			}
		}
		if (Response == ECR_Ignore || (Filter.IgnoreComponents && Filter.IgnoreComponents->Contains(Body.ComponentId))
			|| (Filter.IgnoreActors && Body.ActorId != 0 && Filter.IgnoreActors->Contains(Body.ActorId)))
		{
			return ECR_Ignore;
		}
		return Response;
	}

	inline const FBody* BodyOf(const btCollisionObject* Object)
	{
		return static_cast<const FBody*>(Object->getUserPointer());
	}

	// What a body answers, as the broadphase's copies keep it for their leaves: a bit for each
	// channel it does not ignore, and one above those for its object type. A query that wants
	// none of a body's bits (AnswersWanted) gets no response from it (FilterResponse): on its
	// channel the lower of the body's response and the query's is the body's Ignore; of its
	// object types none is the body's. A body's responses and object type change only with its
	// proxy (UpdateBody makes it anew), which the copies hear of; its answers are made then too.
	inline uint64 AnswersOf(const FBody& Body)
	{
		uint64 Answers = 0;
		for (int32 Channel = 0; Channel < 32; ++Channel)
		{
			Answers |= Body.Responses.GetResponse((ECollisionChannel)Channel) != ECR_Ignore ? uint64(1) << Channel : 0;
		}
		// A type past the query's bits is left to the body's own test.
		const int32 Type = (int32)Body.ObjectType;
		return Answers | (Type < 32 ? uint64(1) << (32 + Type) : ~uint64(0) << 32);
	}

	inline uint64 AnswersOf(const btBroadphaseProxy* Proxy)
	{
		const btCollisionObject* Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
		const FBody* Body = Object != nullptr ? BodyOf(Object) : nullptr;
		return Body != nullptr ? Body->Answers : 0;
	}

	// The bits of which a body must answer one for a query with Filter to get a response from it.
	inline uint64 AnswersWanted(const FCollisionSceneFilter& Filter)
	{
		if (Filter.ObjectTypes != 0)
		{
			return uint64(uint32(Filter.ObjectTypes)) << 32;
		}
		const int32 Channel = (int32)Filter.Channel;
		return Channel >= 0 && Channel < 32 ? uint64(1) << Channel : 0;
	}

	// The point of the body nearest Point (world), and whether Point lies inside it; a compound
	// body's nearest box answers.
	FVector ClosestBodyPoint(const FBody& Body, const FVector& Point, bool& bOutInside);
}

// A body of no object type the query asks for, or ignoring its channel, it ignores. Both built
// into their callers: every query asks them, thousands a frame.
FORCEINLINE bool FCollisionScene::MayTouchMainWorld(const FCollisionSceneFilter& Filter) const
{
	if (Filter.ObjectTypes != 0)
	{
		for (int32 Type = 0; Type < ECC_MAX; ++Type)
		{
			// Types past the mask's bits are left to the body's own test.
			if (NumMainOfType[Type] > 0 && (Type >= 32 || (Filter.ObjectTypes & (1 << Type)) != 0))
			{
				return true;
			}
		}
		return false;
	}
	return int32(Filter.Channel) < 0 || int32(Filter.Channel) >= 32 || NumMainAnswering[Filter.Channel] > 0;
}

FORCEINLINE int32 FCollisionScene::GetWorlds(const FCollisionSceneFilter* Filter, FCollisionSceneBulletWorld* OutWorlds[MaxWorlds]) const
{
	if (PendingBodies.Num() > 0)
	{
		InsertPendingBodies();
	}
	int32 Num = 0;
	if (Filter == nullptr || MayTouchMainWorld(*Filter))
	{
		OutWorlds[Num++] = Bullet.Get();
	}
	// A volume only ever overlaps: a query that takes no overlaps, or asks for other object
	// types, finds nothing there.
	if (NumVolumes > 0
		&& (Filter == nullptr
			|| (!Filter->bIgnoreTouches && (Filter->ObjectTypes == 0 || (uint64(uint32(Filter->ObjectTypes)) & VolumeTypes) != 0 || (VolumeTypes >> 32) != 0))))
	{
		OutWorlds[Num++] = Volumes.Get();
	}
	if (SetApartTypes == 0)
	{
		return Num;
	}
	// A set-apart body of type T answers an object query for T, or a query on channel T that
	// does not ignore T; anything else it ignores.
	const bool bMayTouch = Filter == nullptr
		|| (Filter->ObjectTypes != 0 ? (uint64(uint32(Filter->ObjectTypes)) & SetApartTypes) != 0
									 : (SetApartTypes & (uint64(1) << Filter->Channel)) != 0 && Filter->QueryResponses.GetResponse(Filter->Channel) != ECR_Ignore);
	if (bMayTouch)
	{
		OutWorlds[Num++] = SetApart.Get();
	}
	return Num;
}
