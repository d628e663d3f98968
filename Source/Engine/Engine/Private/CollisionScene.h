#pragma once

#include "CoreMinimal.h"
#include "CollisionShape.h"
#include "Engine/EngineTypes.h"

class UPrimitiveComponent;
class btCollisionWorld;
class btCollisionObject;
class btCollisionShape;

// What a query asks of each body: the response it gets, with the ignore lists applied.
struct FCollisionSceneFilter
{
	ECollisionChannel Channel = ECC_WorldStatic;
	FCollisionResponseContainer QueryResponses;
	const TArray<uint32>* IgnoreActors = nullptr;
	const TArray<uint32>* IgnoreComponents = nullptr;
	bool bIgnoreTouches = false;
	bool bIgnoreBlocks = false;
};

// One body a query touched. Time and positions are along the query (a fraction of Start->End).
struct FCollisionSceneHit
{
	UPrimitiveComponent* Component = nullptr;
	uint64 Order = 0;
	ECollisionResponse Response = ECR_Ignore;
	float Time = 1.f;
	FVector ImpactPoint = FVector::ZeroVector;
	FVector ImpactNormal = FVector::ZeroVector;
	// For a start-penetrating hit: the way out for the query shape and how far.
	FVector PenetrationNormal = FVector::ZeroVector;
	float PenetrationDepth = 0.f;
	bool bStartPenetrating = false;
};

/**
 * A world's collision scene over a Bullet collision world. It holds one body per registered
 * primitive that has query collision and a shape, with the component's object type, responses
 * and registration order, and answers raw queries: every body a query touches, unsorted, with
 * the response the query gets from it. Ordering, cut-off and result building belong to the
 * world (WorldCollision.cpp). Bullet reports nothing for a body a query starts inside, so the
 * scene finds those with a contact test at the start and reports them as start-penetrating
 * (when asked) and never as sweep hits. Nothing non-finite reaches Bullet.
 */
class FCollisionScene
{
public:
	FCollisionScene();
	~FCollisionScene();
	FCollisionScene(const FCollisionScene&) = delete;
	FCollisionScene& operator=(const FCollisionScene&) = delete;

	// Adds or refreshes the component's body (pose, shape, responses); removes it when the
	// component has no query collision or no shape.
	void UpdateBody(UPrimitiveComponent* Component, uint64 Order);
	void RemoveBody(const UPrimitiveComponent* Component);
	bool HasBody(const UPrimitiveComponent* Component) const;
	int32 NumBodies() const;

	// A shape (or a line, when Shape is a line or zero-sized) from Start to End.
	void Sweep(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, const FCollisionSceneFilter& Filter,
		bool bFindInitialOverlaps, TArray<FCollisionSceneHit>& OutHits) const;
	// Every body the shape (a point when zero-sized) overlaps at Pos.
	void Overlap(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos, const FCollisionSceneFilter& Filter, TArray<FCollisionSceneHit>& OutHits) const;
	// Distance from Point to the component's body (0 inside); -1 without a body.
	float ClosestPoint(const UPrimitiveComponent* Component, const FVector& Point, FVector& OutPointOnBody) const;

	// The Bullet shape of a query or body shape; exact sizes (margins inside them).
	static btCollisionShape* CreateShape(const FCollisionShape& Shape);

	struct FBody;

private:
	void Penetrations(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos, const FCollisionSceneFilter& Filter, TArray<FCollisionSceneHit>& OutHits) const;
	void PointInside(const FVector& Point, const FCollisionSceneFilter& Filter, TArray<FCollisionSceneHit>& OutHits) const;

	struct FBulletWorld;
	TUniquePtr<FBulletWorld> Bullet;
	TMap<const UPrimitiveComponent*, FBody*> Bodies;
};
