/*
 * Fills in the ignore lists and object-type masks that a query carries. Both list overloads and
 * the constructor go through AddIgnoredActor, which skips null and stores each unique id once;
 * IsActorIgnored looks up that same id, and components follow the same pattern in a separate list.
 */
#include "CollisionQueryParams.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

// Built during static initialisation, whose order across source files is unspecified, so another
// global's initialiser must not read these.
FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam(TEXT("DefaultQueryParam"), false);
FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;
FCollisionObjectQueryParams FCollisionObjectQueryParams::DefaultObjectQueryParam;
FComponentQueryParams FComponentQueryParams::DefaultComponentQueryParams(TEXT("DefaultComponentQueryParams"));

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
	: TraceTag(InTraceTag)
	, bTraceComplex(bInTraceComplex)
{
	AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
	if (InIgnoreActor != nullptr)
	{
		IgnoreActors.AddUnique((uint32)InIgnoreActor->GetUniqueID());
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
	for (const AActor* Actor : InIgnoreActors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<TWeakObjectPtr<const AActor>>& InIgnoreActors)
{
	for (const TWeakObjectPtr<const AActor>& Actor : InIgnoreActors)
	{
		// Get() gives null once the actor is gone, and AddIgnoredActor skips null, so stale
		// entries add nothing.
		AddIgnoredActor(Actor.Get());
	}
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
	if (InIgnoreComponent != nullptr)
	{
		IgnoreComponents.AddUnique((uint32)InIgnoreComponent->GetUniqueID());
	}
}

void FCollisionQueryParams::AddIgnoredComponents(const TArray<UPrimitiveComponent*>& InIgnoreComponents)
{
	for (const UPrimitiveComponent* Component : InIgnoreComponents)
	{
		AddIgnoredComponent(Component);
	}
}

bool FCollisionQueryParams::IsActorIgnored(const AActor* Actor) const
{
	// Null counts as not ignored, and an actor's id says nothing about its components' ids, which
	// are looked up separately.
	return Actor != nullptr && IgnoreActors.Contains((uint32)Actor->GetUniqueID());
}

bool FCollisionQueryParams::IsComponentIgnored(const UPrimitiveComponent* Component) const
{
	return Component != nullptr && IgnoreComponents.Contains((uint32)Component->GetUniqueID());
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(InitType QueryType)
{
	switch (QueryType)
	{
	case AllObjects:
		// -1 sets all 32 bits, so HasObjectType answers true for every channel, whereas the other
		// cases set one bit per channel.
		ObjectTypesToQuery = -1;
		break;
	case AllStaticObjects:
		AddObjectTypesToQuery(ECC_WorldStatic);
		break;
	case AllDynamicObjects:
		AddObjectTypesToQuery(ECC_WorldDynamic);
		AddObjectTypesToQuery(ECC_Pawn);
		AddObjectTypesToQuery(ECC_PhysicsBody);
		AddObjectTypesToQuery(ECC_Vehicle);
		AddObjectTypesToQuery(ECC_Destructible);
		break;
	}
}
