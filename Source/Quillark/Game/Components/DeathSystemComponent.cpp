#include "Game/Components/DeathSystemComponent.h"

#include "GameFramework/Actor.h"

namespace
{
	bool IsLiveActor(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}
}

UDeathSystemComponent* UDeathSystemComponent::Get(const AActor* Actor)
{
	return IsValid(Actor) ? Actor->FindComponentByClass<UDeathSystemComponent>() : nullptr;
}

void UDeathSystemComponent::SetActorAffected(AActor* Actor, bool bAffected)
{
	if (!IsLiveActor(Actor))
	{
		return;
	}
	if (bAffected)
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
	return IsLiveActor(Actor) && BusyActors.Contains(const_cast<AActor*>(Actor));
}
