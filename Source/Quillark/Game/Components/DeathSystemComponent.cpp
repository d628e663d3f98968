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
}

UDeathSystemComponent* UDeathSystemComponent::Get(const AActor* Actor)
{
	return IsValid(Actor) ? Actor->FindComponentByClass<UDeathSystemComponent>() : nullptr;
}

void UDeathSystemComponent::BeginPlay()
{
	Super::BeginPlay();
	if (UHealthComponent* Health = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UHealthComponent>() : nullptr)
	{
		Health->OnTryRevive.AddUniqueDynamic(this, &UDeathSystemComponent::HandleTryRevive);
	}
}

void UDeathSystemComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UHealthComponent* Health = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UHealthComponent>() : nullptr)
	{
		Health->OnTryRevive.RemoveDynamic(this, &UDeathSystemComponent::HandleTryRevive);
	}
	Super::EndPlay(EndPlayReason);
}

void UDeathSystemComponent::HandleTryRevive(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	UDeathHandlerComponent::DispatchRevive(GetOwner(), DamagedActor, DamageEvent);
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
