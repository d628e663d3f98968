#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Engine/EngineTypes.h"

class UBodySetup;
class UPrimitiveComponent;
class btCollisionWorld;
class btCollisionObject;
class btCollisionShape;
struct FCollisionSceneBody;
struct FCollisionSceneBulletWorld;

// What a query asks of each body: the response it gets, with the ignore lists applied.
struct FCollisionSceneFilter
{
	ECollisionChannel Channel = ECC_WorldStatic;
	FCollisionResponseContainer QueryResponses;
	const FCollisionQueryParams::IgnoreActorsArrayType* IgnoreActors = nullptr;
	const FCollisionQueryParams::IgnoreComponentsArrayType* IgnoreComponents = nullptr;
	bool bIgnoreTouches = false;
	bool bIgnoreBlocks = false;
	// Object-type queries: a bit per object type; a body of one of them is touched whatever
	// its responses, the others are ignored. 0 is a channel query.
	int32 ObjectTypes = 0;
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

// A query's hits; a character's per-frame queries touch a few bodies each, so they stay off the heap.
using FCollisionSceneHits = TArray<FCollisionSceneHit, TInlineAllocator<16>>;

// A body a box query blocks on, as the scene holds it (its shape, exact sizes, and pose): good
// only while it is being visited.
struct FCollisionSceneBlocker
{
	const UPrimitiveComponent* Component;
	const FCollisionShape& Shape;
	const FTransform& Pose;
};

// Hears the blockers of a box one at a time, as the broadphase finds them, so that a question
// about them can be answered without a list, and given up at the first that decides it.
class FCollisionSceneBlockerVisitor
{
public:
	// false: no more blockers are wanted.
	virtual bool Visit(const FCollisionSceneBlocker& Blocker) = 0;

protected:
	~FCollisionSceneBlockerVisitor() = default;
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
class ENGINE_API FCollisionScene
{
public:
	FCollisionScene();
	~FCollisionScene();
	FCollisionScene(const FCollisionScene&) = delete;
	FCollisionScene& operator=(const FCollisionScene&) = delete;

	// Adds or refreshes the component's body (pose, shape, responses); removes it when the
	// component has no query collision or no shape. A primitive without a shape whose body setup
	// has valid simple boxes is one compound body of them, refreshed in place while their number
	// stays.
	void UpdateBody(UPrimitiveComponent* Component, uint64 Order);
	void RemoveBody(const UPrimitiveComponent* Component);
	// Once a frame: bodies that rest are set apart from those that move, so that a query walks
	// a small tree of moving bodies beside one of resting ones. Answers do not change.
	void EndFrame();
	// The bodies added between these two calls (a streamed level's, as it joins the world) reach
	// the broadphase together, in an order that keeps its tree balanced: added one by one, the
	// bodies of rooms laid out in a row made a tree as deep as a list, and every later insert,
	// move and query walked all of it. A query asked in between sees them. Batches nest.
	void BeginBodyBatch();
	void EndBodyBatch();
	// How deep the main world's trees are (the moving bodies', the resting ones'): what a query
	// walks at worst. Reported by the boot benchmark and checked by the tests.
	void GetTreeDepths(int32& OutMoving, int32& OutResting) const;
	// Something a query's answer depends on changed outside the body (the component's walkable
	// slope): the body counts as changed.
	void MarkBodyChanged(const UPrimitiveComponent* Component);
	bool HasBody(const UPrimitiveComponent* Component) const;
	int32 NumBodies() const;

	// Changes, so that an answer can be kept while nothing it depends on changed. Every body
	// added, changed (pose, shape, responses, object type, owner, order) or removed advances the
	// generation; a body remembers the generation of its last change. The id tells scenes apart.
	uint64 GetSceneId() const { return SceneId; }
	uint64 GetGeneration() const { return Generation; }
	// The bodies whose bounds touch Box, but those of the actor with IgnoredActorId (0: none).
	int32 CountBodiesTouching(const FBox& Box, uint32 IgnoredActorId) const;
	// Whether a query within Box that ignores that actor could answer differently now than at
	// SinceGeneration, when CountBodiesTouching gave NumBodiesThen: a body in Box was added or
	// changed since, or one left it (moved away or removed). Exact for the bodies' bounds.
	bool HasChangedWithin(const FBox& Box, uint32 IgnoredActorId, uint64 SinceGeneration, int32 NumBodiesThen) const;

	// Hands Visitor the bodies whose bounds touch Box that a query with Filter would block on, in
	// the broadphase's order; false when Visitor wanted no more.
	bool VisitBlockers(const FBox& Box, const FCollisionSceneFilter& Filter, FCollisionSceneBlockerVisitor& Visitor) const;

	// Queries may run on several threads at once (each thread's FCollisionSceneThreadQueries
	// current) between this call and the next change to the scene: it hands the waiting bodies to
	// their worlds, the one thing a query writes.
	void PrepareConcurrentQueries() const;

	// A shape (or a line, when Shape is a line or zero-sized) from Start to End.
	void Sweep(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, const FCollisionSceneFilter& Filter,
		bool bFindInitialOverlaps, FCollisionSceneHits& OutHits) const;
	// Every body the shape (a point when zero-sized) overlaps at Pos. Without bNeedDepths the
	// hits may carry no penetration depth or normal (the bodies are the same).
	void Overlap(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits,
		bool bNeedDepths = true) const;
	// Distance from Point to the component's body (0 inside); -1 without a body.
	float ClosestPoint(const UPrimitiveComponent* Component, const FVector& Point, FVector& OutPointOnBody) const;
	// Every other body the component's own body overlaps (a compound one: its boxes), by the
	// filter; false when the component has no body.
	bool OverlapBody(const UPrimitiveComponent* Component, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits) const;
	// Whether the component's body is a compound of its body setup's boxes, and how many.
	int32 NumCompoundParts(const UPrimitiveComponent* Component) const;

	// The Bullet shape of a query or body shape; exact sizes (margins inside them). Built in
	// Memory when given (at least ShapeMemorySize bytes, 16-aligned), else on the heap.
	static btCollisionShape* CreateShape(const FCollisionShape& Shape, void* Memory = nullptr);
	static constexpr SIZE_T ShapeMemorySize = 128;

	using FBody = FCollisionSceneBody;
	// The main world, the set-apart one and the volumes'.
	static constexpr int32 MaxWorlds = 3;

private:
	void Penetrations(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits) const;
	// A sweep of a shape that moves keeping its rotation: its sweep hits, and the bodies it starts
	// inside.
	void SweepSteady(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, const FCollisionSceneFilter& Filter,
		bool bNeedInitialDepths, FCollisionSceneHits& OutInitial, FCollisionSceneHits& OutHits) const;
	void PointInside(const FVector& Point, const FCollisionSceneFilter& Filter, FCollisionSceneHits& OutHits) const;

	void NoteChange(FBody& Body);
	// Makes Body the compound of the setup's valid boxes under Scale, or refreshes the one it is
	// in place; true when a box changed. Null Setup: the body is no compound any more.
	bool UpdateCompound(FBody& Body, const UBodySetup& Setup, const FVector& Scale);
	void RebuildCompound(FBody& Body, const UBodySetup& Setup, const FVector& Scale, int32 NumValid);
	// Bodies that ignore every channel but their own object type (characters' soft-collision
	// shapes) live in a world of their own, which only queries that could touch them walk: the
	// others never pass through their part of a tree. Answers do not change.
	static bool IsSetApartBody(ECollisionChannel ObjectType, const FCollisionResponseContainer& Responses);
	// Bodies that block nothing (query volumes: interaction spheres, triggers) live in a world of
	// their own too, which the queries that take only blocking hits (single traces and tests)
	// never walk: a volume is often large, and every such line crossed it. Answers do not change.
	static bool IsVolumeBody(const FCollisionResponseContainer& Responses);
	FCollisionSceneBulletWorld& WorldOf(const FBody& Body) const;
	void AddToWorld(FBody& Body);
	void RemoveFromWorld(FBody& Body);
	// The worlds a query with Filter walks (all of them without one); returns how many.
	int32 GetWorlds(const FCollisionSceneFilter* Filter, FCollisionSceneBulletWorld* OutWorlds[MaxWorlds]) const;
	bool MayTouchMainWorld(const FCollisionSceneFilter& Filter) const;
	// Hands the batch's waiting bodies to their worlds (any query does first), then rebuilds a
	// tree they left deeper than a balanced one could be.
	void InsertPendingBodies() const;
	// Rebuilds the tree of resting bodies when the ones the frame step just moved into it sit
	// deeper than a balanced tree could hold them (the step inserts them one by one).
	static void RebalanceRestingTree(FCollisionSceneBulletWorld& World, int32 NumMoved);
	void CountMainBody(const FBody& Body, int32 Change);
	// Counts the bodies touching Box; false as soon as one changed after SinceGeneration.
	bool CountUnchangedBodies(const FBox& Box, uint32 IgnoredActorId, uint64 SinceGeneration, int32& OutNum) const;

	TUniquePtr<FCollisionSceneBulletWorld> Bullet;
	// Made with its first body.
	TUniquePtr<FCollisionSceneBulletWorld> SetApart;
	// Made with its first body.
	TUniquePtr<FCollisionSceneBulletWorld> Volumes;
	// The volumes of each object type, and a bit for each type that has any.
	int32 NumVolumesOfType[ECC_MAX] = {};
	uint64 VolumeTypes = 0;
	int32 NumVolumes = 0;
	// The set-apart bodies of each object type, and a bit for each type that has any.
	int32 NumSetApart[ECC_MAX] = {};
	uint64 SetApartTypes = 0;
	// The main world's bodies of each object type, and those answering each channel (a query on
	// a channel none answers, soft collision's own, need not walk it).
	int32 NumMainOfType[ECC_MAX] = {};
	int32 NumMainAnswering[32] = {};
	TMap<const UPrimitiveComponent*, FBody*> Bodies;
	// The open batch's bodies, not yet in the broadphase; a query (const) inserts them.
	mutable TArray<FBody*> PendingBodies;
	int32 BatchDepth = 0;
	uint64 SceneId;
	uint64 Generation = 0;
};
