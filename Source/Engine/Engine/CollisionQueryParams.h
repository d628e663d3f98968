#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class AActor;
class UPrimitiveComponent;

/**
 * Parameters of a trace, sweep or overlap query.
 *  - TraceTag names the query in logs.
 *  - bTraceComplex asks for per-triangle collision; shapes here are simple, so it answers the
 *    same and FaceIndex is always -1.
 *  - bFindInitialOverlaps (on by default): a shape the query starts inside is reported as a
 *    start-penetrating hit at Time 0. Off, such shapes are left out of the result entirely.
 *  - bIgnoreTouches drops overlap (non-blocking) hits; bIgnoreBlocks drops blocking ones.
 *  - Ignored actors leave all their components out; ignored components leave only themselves.
 */
struct ENGINE_API FCollisionQueryParams
{
	FName TraceTag;
	FName OwnerTag;
	bool bTraceComplex = false;
	bool bFindInitialOverlaps = true;
	bool bReturnFaceIndex = false;
	bool bReturnPhysicalMaterial = false;
	bool bIgnoreBlocks = false;
	bool bIgnoreTouches = false;

	// A query ignores a handful of objects; the lists stay inside the params.
	static constexpr uint32 NumInlinedActorComponents = 8;
	using IgnoreActorsArrayType = TArray<uint32, TInlineAllocator<NumInlinedActorComponents>>;
	using IgnoreComponentsArrayType = TArray<uint32, TInlineAllocator<NumInlinedActorComponents>>;

	FCollisionQueryParams() = default;
	explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

	void AddIgnoredActor(const AActor* InIgnoreActor);
	void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
	void AddIgnoredActors(const TArray<TWeakObjectPtr<const AActor>>& InIgnoreActors);
	void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
	void AddIgnoredComponents(const TArray<UPrimitiveComponent*>& InIgnoreComponents);
	void ClearIgnoredActors() { IgnoreActors.Reset(); }
	void ClearIgnoredComponents() { IgnoreComponents.Reset(); }
	const IgnoreActorsArrayType& GetIgnoredActors() const { return IgnoreActors; }
	const IgnoreComponentsArrayType& GetIgnoredComponents() const { return IgnoreComponents; }
	bool IsActorIgnored(const AActor* Actor) const;
	bool IsComponentIgnored(const UPrimitiveComponent* Component) const;

	static FCollisionQueryParams DefaultQueryParam;

private:
	// Object unique ids, so an ignored object that dies leaves no dangling pointer.
	IgnoreActorsArrayType IgnoreActors;
	IgnoreComponentsArrayType IgnoreComponents;
};

// The query's response to each object type; a component is hit with the lesser of this and its
// own response to the query's channel.
struct ENGINE_API FCollisionResponseParams
{
	FCollisionResponseContainer CollisionResponse;

	FCollisionResponseParams() = default;
	explicit FCollisionResponseParams(ECollisionResponse DefaultResponse) : CollisionResponse(DefaultResponse) {}
	explicit FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer) : CollisionResponse(ResponseContainer) {}

	static FCollisionResponseParams DefaultResponseParam;
};

// Object-type queries: a component is hit when its object type is in the set.
struct ENGINE_API FCollisionObjectQueryParams
{
	enum InitType
	{
		AllObjects,
		AllStaticObjects,
		AllDynamicObjects,
	};

	int32 ObjectTypesToQuery = 0;

	FCollisionObjectQueryParams() = default;
	explicit FCollisionObjectQueryParams(ECollisionChannel QueryChannel) { AddObjectTypesToQuery(QueryChannel); }
	explicit FCollisionObjectQueryParams(InitType QueryType);

	void AddObjectTypesToQuery(ECollisionChannel QueryChannel) { ObjectTypesToQuery |= (1 << (int32)QueryChannel); }
	void RemoveObjectTypesToQuery(ECollisionChannel QueryChannel) { ObjectTypesToQuery &= ~(1 << (int32)QueryChannel); }
	bool IsValid() const { return ObjectTypesToQuery != 0; }
	bool HasObjectType(ECollisionChannel Channel) const { return (ObjectTypesToQuery & (1 << (int32)Channel)) != 0; }

	static FCollisionObjectQueryParams DefaultObjectQueryParam;
};

// Component queries (a component's own shape as the query shape).
struct ENGINE_API FComponentQueryParams : public FCollisionQueryParams
{
	FComponentQueryParams() = default;
	explicit FComponentQueryParams(FName InTraceTag, const AActor* InIgnoreActor = nullptr)
		: FCollisionQueryParams(InTraceTag, false, InIgnoreActor)
	{
	}

	static FComponentQueryParams DefaultComponentQueryParams;
};
