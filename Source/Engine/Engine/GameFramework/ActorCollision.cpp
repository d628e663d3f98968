/*
 * Reports blocking hits, keeps overlaps and collision state current, and resolves damage for an
 * actor. A hit goes to NotifyHit first, then to OnActorHit, then to the component's
 * OnComponentHit, with lifetimes checked between the stages because a handler may destroy what the
 * next one needs. Overlap state lives in the components: updates walk a snapshot of the owned
 * list, while queries read the live list and merge what each primitive reports. Damage is settled
 * by the type of its event, announced on the delegate for that type, then on the general one.
 */
#include "GameFramework/Actor.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/DamageEvents.h"
#include "GameFramework/DamageType.h"

void AActor::DispatchBlockingHit(UPrimitiveComponent* MyComp, UPrimitiveComponent* OtherComp, bool bSelfMoved, const FHitResult& Hit)
{
	// The temporary weak pointers last until this call returns, so the references held by the
	// other overload stay good throughout the dispatch.
	DispatchBlockingHit(MyComp, TWeakObjectPtr<UPrimitiveComponent>(MyComp), OtherComp, TWeakObjectPtr<UPrimitiveComponent>(OtherComp), bSelfMoved, Hit);
}

void AActor::DispatchBlockingHit(UPrimitiveComponent* MyComp, const TWeakObjectPtr<UPrimitiveComponent>& MyCompWeak, UPrimitiveComponent* OtherComp,
	const TWeakObjectPtr<UPrimitiveComponent>& OtherCompWeak, bool bSelfMoved, const FHitResult& Hit)
{
	// Taken before any handler runs: a handler can destroy this actor or the other one, and a weak
	// pointer then reads as null where a raw one would dangle.
	const TWeakObjectPtr<AActor> Self(this);
	AActor* OtherActor = OtherComp != nullptr ? OtherComp->GetOwner() : nullptr;
	const TWeakObjectPtr<AActor> OtherActorWeak(OtherActor);
	NotifyHit(MyComp, OtherActor, OtherComp, bSelfMoved, Hit.ImpactPoint, Hit.ImpactNormal, FVector::ZeroVector, Hit);
	// Self has to be tested first, since IsActorBeingDestroyed reads the actor's own memory.
	if (!Self.IsValid() || IsActorBeingDestroyed())
	{
		return;
	}
	// Most hits have no listener: an empty list has nothing to send, so its arguments are not
	// made. Bindings added by NotifyHit are in the list by now and still hear this hit.
	if (OnActorHit.GetInvocationList().Num() > 0)
	{
		OnActorHit.Broadcast(this, OtherActorWeak.Get(), FVector::ZeroVector, Hit);
	}
	// MyComp may be dereferenced only once its weak pointer shows that it still exists. The other
	// side may be gone by now, in which case listeners get null for it.
	if (MyCompWeak.IsValid() && !MyComp->IsBeingDestroyed() && MyComp->OnComponentHit.GetInvocationList().Num() > 0)
	{
		MyComp->OnComponentHit.Broadcast(MyComp, OtherActorWeak.Get(), OtherCompWeak.Get(), FVector::ZeroVector, Hit);
	}
}

void AActor::UpdateOverlaps(bool bDoNotifies)
{
	// The root's subtree, then components attached to nothing.
	if (RootComponent != nullptr)
	{
		RootComponent->UpdateOverlaps(nullptr, bDoNotifies);
	}
	// Notifies run arbitrary handlers that can add or remove components, so the loop does not walk
	// the live list.
	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		USceneComponent* Scene = Cast<USceneComponent>(Component);
		// IsValid is asked again for each entry because an earlier notify may have destroyed it. A
		// component with a parent is left to the walk that starts at the top of its attachment
		// chain.
		if (IsValid(Scene) && Scene != RootComponent && Scene->GetAttachParent() == nullptr && Scene->IsRegistered())
		{
			Scene->UpdateOverlaps(nullptr, bDoNotifies);
		}
	}
}

void AActor::UpdateInitialOverlaps()
{
	UpdateOverlaps(true);
}

void AActor::GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter) const
{
	OverlappingActors.Reset();
	// Read straight from each component's overlaps: per-frame callers (hazards) allocate nothing
	// once their array has grown.
	for (UActorComponent* Component : OwnedComponents)
	{
		const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive == nullptr)
		{
			continue;
		}
		for (const FOverlapInfo& Info : Primitive->GetOverlapInfos())
		{
			UPrimitiveComponent* OtherComponent = Info.GetComponent();
			AActor* Other = IsValid(OtherComponent) ? OtherComponent->GetOwner() : nullptr;
			// A null ClassFilter accepts every class. This actor is left out, so overlaps between
			// its own components do not report it.
			if (IsValid(Other) && Other != this && (ClassFilter == nullptr || Other->IsA(ClassFilter)))
			{
				// Two actors can touch through several component pairs; the other actor is still
				// listed once.
				OverlappingActors.AddUnique(Other);
			}
		}
	}
}

void AActor::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OverlappingComponents) const
{
	OverlappingComponents.Reset();
	TArray<UPrimitiveComponent*> ForComponent;
	for (UActorComponent* Component : OwnedComponents)
	{
		if (const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
		{
			Primitive->GetOverlappingComponents(ForComponent);
			for (UPrimitiveComponent* Other : ForComponent)
			{
				// Unlike GetOverlappingActors, nothing here filters by owner or class; only
				// duplicates are dropped, as when two of this actor's components overlap the same
				// one.
				OverlappingComponents.AddUnique(Other);
			}
		}
	}
}

bool AActor::IsOverlappingActor(const AActor* Other) const
{
	for (UActorComponent* Component : OwnedComponents)
	{
		const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive != nullptr && Primitive->IsOverlappingActor(Other))
		{
			return true;
		}
	}
	return false;
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
	if (bActorEnableCollision == bNewActorEnableCollision)
	{
		return;
	}
	// Stored before the components are told, so one that reads the flag back in its callback sees
	// the new value.
	bActorEnableCollision = bNewActorEnableCollision;
	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component); IsValid(Primitive))
		{
			Primitive->OnActorEnableCollisionChanged();
		}
	}
}

bool AActor::IsAnySimulatingPhysics() const
{
	for (UActorComponent* Component : OwnedComponents)
	{
		const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive != nullptr && Primitive->IsSimulatingPhysics())
		{
			return true;
		}
	}
	return false;
}

// Returns the damage after scaling, or 0 when the actor cannot be damaged. Nothing here subtracts
// health: that is up to overrides and to listeners of the delegates.
float AActor::TakeDamage(float DamageAmount, const FDamageEvent& DamageEvent, AController* EventInstigator, AActor* DamageCauser)
{
	if (!bCanBeDamaged)
	{
		return 0.f;
	}
	// An event without a damage type falls back to the default object of UDamageType, so listeners
	// get a usable type.
	const UDamageType* DamageType = DamageEvent.DamageTypeClass != nullptr ? DamageEvent.DamageTypeClass->GetDefaultObject<UDamageType>() : GetDefault<UDamageType>();
	float ActualDamage = DamageAmount;
	if (DamageEvent.IsOfType(FPointDamageEvent::ClassID))
	{
		const FPointDamageEvent& Point = static_cast<const FPointDamageEvent&>(DamageEvent);
		if (ActualDamage != 0.f)
		{
			OnTakePointDamage.Broadcast(this, ActualDamage, EventInstigator, Point.HitInfo.ImpactPoint, Point.HitInfo.GetComponent(), Point.HitInfo.BoneName, Point.ShotDirection);
		}
	}
	else if (DamageEvent.IsOfType(FRadialDamageEvent::ClassID))
	{
		const FRadialDamageEvent& Radial = static_cast<const FRadialDamageEvent&>(DamageEvent);
		// Distance starts at the actor's location and shrinks to the nearest component hit, so a
		// large actor is judged by its closest struck point. With no hits the actor's location
		// decides.
		float Distance = FVector::Dist(GetActorLocation(), Radial.Origin);
		for (const FHitResult& Hit : Radial.ComponentHits)
		{
			Distance = FMath::Min(Distance, FVector::Dist(Hit.ImpactPoint, Radial.Origin));
		}
		// Past the outer radius nothing; inside it at least the minimum.
		ActualDamage = Distance > Radial.Params.GetMaxRadius() ? 0.f : FMath::Lerp(Radial.Params.MinimumDamage, ActualDamage, Radial.Params.GetDamageScale(Distance));
		// With MinimumDamage 20, 100 incoming and a damage scale of 0.5, the result is 20 + (100 -
		// 20) * 0.5 = 60.
		if (ActualDamage != 0.f)
		{
			OnTakeRadialDamage.Broadcast(this, ActualDamage, DamageType, Radial.Origin, EventInstigator);
		}
	}
	// A listener of the point or radial delegate may have destroyed the actor, hence the second
	// validity check. Events of other types come straight here with the amount unchanged.
	if (ActualDamage != 0.f && IsValid(this))
	{
		OnTakeAnyDamage.Broadcast(this, ActualDamage, DamageType, EventInstigator, DamageCauser);
	}
	return ActualDamage;
}
