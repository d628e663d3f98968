/*
 * Routes the owner's health events to death handlers. BeginPlay binds to the health component and
 * stores the owner's own handlers; each revive offer or death then has CollectHandlers build a
 * sorted list, which is walked until one handler returns true. Handlers of the killer and of
 * registered actors are looked up anew in each pass, so only the owner's list is fixed at
 * BeginPlay. EndPlay undoes the bindings.
 */
#include "Game/Components/DeathSystemComponent.h"

#include "Game/Components/DeathHandlerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	bool IsLiveActor(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	UHealthComponent* HealthOf(const AActor* Actor)
	{
		return Actor != nullptr ? Actor->FindComponentByClass<UHealthComponent>() : nullptr;
	}
}

UDeathSystemComponent* UDeathSystemComponent::Get(const AActor* Actor)
{
	return IsValid(Actor) ? Actor->FindComponentByClass<UDeathSystemComponent>() : nullptr;
}

void UDeathSystemComponent::BeginPlay()
{
	Super::BeginPlay();
	// Only the owner's own health is heard.
	if (UHealthComponent* Health = HealthOf(GetOwner()))
	{
		// The unique form keeps a repeated bind from running two passes for one broadcast.
		Health->OnDeath.AddUniqueDynamic(this, &UDeathSystemComponent::HandleDeath);
		Health->OnTryRevive.AddUniqueDynamic(this, &UDeathSystemComponent::HandleTryRevive);
	}
	HandlerComponents.Reset();
	if (const AActor* Owner = GetOwner())
	{
		Owner->GetComponents<UDeathHandlerComponent>(HandlerComponents);
	}
}

void UDeathSystemComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UHealthComponent* Health = HealthOf(GetOwner()))
	{
		Health->OnDeath.RemoveDynamic(this, &UDeathSystemComponent::HandleDeath);
		Health->OnTryRevive.RemoveDynamic(this, &UDeathSystemComponent::HandleTryRevive);
	}
	Super::EndPlay(EndPlayReason);
}

void UDeathSystemComponent::RegisterActor(AActor* HandlerActor)
{
	if (IsLiveActor(HandlerActor))
	{
		HandlerActors.AddUnique(HandlerActor);
	}
}

void UDeathSystemComponent::UnregisterActor(AActor* HandlerActor)
{
	if (HandlerActor != nullptr)
	{
		// Matches by pointer alone, so an actor already being destroyed can still be taken out.
		// The swap does not keep the order, which a pass does not rely on.
		HandlerActors.RemoveAllSwap([HandlerActor](const AActor* Entry) { return Entry == HandlerActor; });
	}
}

void UDeathSystemComponent::HandleTryRevive(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	TArray<UDeathHandlerComponent*> Handlers;
	CollectHandlers(DamagedActor, DamageEvent, Handlers);
	WorkHandlerComponents = Handlers;
	for (UDeathHandlerComponent* Handler : Handlers)
	{
		// Checked again for each handler, since one asked earlier in this pass may have destroyed
		// it.
		if (IsValid(Handler) && Handler->HandleRevive(this, DamagedActor, DamageEvent))
		{
			// The handler has just run its own code, so the damaged actor is checked again before
			// its health is told of the revive. When no handler accepts, health is not called from
			// here.
			if (UHealthComponent* Health = IsValid(DamagedActor) ? HealthOf(DamagedActor) : nullptr)
			{
				Health->HandleRevive();
			}
			return;
		}
	}
}

void UDeathSystemComponent::HandleDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	TArray<UDeathHandlerComponent*> Handlers;
	CollectHandlers(DamagedActor, DamageEvent, Handlers);
	WorkHandlerComponents = Handlers;
	for (UDeathHandlerComponent* Handler : Handlers)
	{
		if (IsValid(Handler) && Handler->HandleDeath(this, DamagedActor, DamageEvent))
		{
			return;
		}
	}
}

// The killer's handlers first, then those of registered actors, then the owner's; then by
// priority, equal priorities in no promised order.
void UDeathSystemComponent::CollectHandlers(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, TArray<UDeathHandlerComponent*>& OutHandlers) const
{
	OutHandlers.Reset();
	const AActor* Source = DamageEvent.DamageSource.Get();
	// An actor that killed itself is skipped here: when it is the owner, its handlers already come
	// from HandlerComponents and would be listed twice.
	if (IsValid(Source) && Source != DamagedActor)
	{
		AddCandidates(*Source, OutHandlers);
	}
	for (const AActor* HandlerActor : HandlerActors)
	{
		if (IsLiveActor(HandlerActor))
		{
			AddCandidates(*HandlerActor, OutHandlers);
		}
	}
	for (UDeathHandlerComponent* Handler : HandlerComponents)
	{
		if (IsValid(Handler) && TakesPart(*Handler))
		{
			OutHandlers.Add(Handler);
		}
	}
	// Highest first: priorities 0, 10, 5 are asked as 10, 5, 0. The comparison receives
	// dereferenced pointers, so the list must hold no null; the IsValid tests above and in
	// AddCandidates see to that.
	OutHandlers.Sort([](const UDeathHandlerComponent& A, const UDeathHandlerComponent& B) { return A.HandlerPriority > B.HandlerPriority; });
}

void UDeathSystemComponent::AddCandidates(const AActor& Actor, TArray<UDeathHandlerComponent*>& OutHandlers) const
{
	for (UActorComponent* Component : Actor.GetComponents())
	{
		UDeathHandlerComponent* Handler = Cast<UDeathHandlerComponent>(Component);
		if (IsValid(Handler) && TakesPart(*Handler))
		{
			OutHandlers.Add(Handler);
		}
	}
}

// Active, and the owner's own or one that names the owner's class: a handler on another actor
// needs HandleClasses to take part at all.
bool UDeathSystemComponent::TakesPart(const UDeathHandlerComponent& Handler) const
{
	const AActor* Owner = GetOwner();
	if (!Handler.IsActive() || Owner == nullptr)
	{
		return false;
	}
	// With an empty list only the owner's own handlers pass. A filled list binds those too: an
	// owner's handler that lists other classes is left out.
	if (Handler.HandleClasses.IsEmpty())
	{
		return Handler.GetOwner() == Owner;
	}
	return Handler.AcceptsOwnerClass(Owner->GetClass());
}

void UDeathSystemComponent::SetActorBusy(AActor* Actor, bool bBusy)
{
	if (!IsLiveActor(Actor))
	{
		return;
	}
	if (bBusy)
	{
		BusyActors.Add(Actor);
	}
	else
	{
		BusyActors.Remove(Actor);
	}
}

bool UDeathSystemComponent::IsActorBusy(const AActor* Actor) const
{
	// The cast only fits the set's non-const element type; the lookup does not change the actor.
	return IsLiveActor(Actor) && BusyActors.Contains(const_cast<AActor*>(Actor));
}
