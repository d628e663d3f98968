/*
 * Gives a death handler its base behaviour: it activates by itself, declines both revive and death
 * unless a subclass or Blueprint overrides the answers, and matches an actor class against its
 * list. Its active flag matters beyond the events, because a death system passes over an inactive
 * handler.
 */
#include "Game/Components/DeathHandlerComponent.h"

#include "GameFramework/Actor.h"

UDeathHandlerComponent::UDeathHandlerComponent() : UDeathHandlerComponent(FObjectInitializer::Get())
{
}

UDeathHandlerComponent::UDeathHandlerComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	bAutoActivate = true;
}

void UDeathHandlerComponent::Activate(bool bReset)
{
	// A reset broadcasts the activation again even when the handler is already active.
	if (bReset || ShouldActivate())
	{
		SetActiveFlag(true);
		OnComponentActivated.Broadcast(this, bReset);
	}
}

void UDeathHandlerComponent::Deactivate()
{
	if (IsActive())
	{
		SetActiveFlag(false);
		OnComponentDeactivated.Broadcast(this);
	}
}

void UDeathHandlerComponent::BeginPlay()
{
	Super::BeginPlay();
}

bool UDeathHandlerComponent::HandleRevive_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	return false;
}

bool UDeathHandlerComponent::HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	return false;
}

bool UDeathHandlerComponent::AcceptsOwnerClass(const UClass* OwnerClass) const
{
	if (OwnerClass == nullptr)
	{
		return false;
	}
	for (const TSubclassOf<AActor>& Listed : HandleClasses)
	{
		// A listed class that is no actor class reads back as null and matches nothing.
		const UClass* ListedClass = Listed.Get();
		// IsChildOf also accepts the listed class itself, so listing a base class covers its
		// subclasses. An empty list falls through to false.
		if (ListedClass != nullptr && OwnerClass->IsChildOf(ListedClass))
		{
			return true;
		}
	}
	return false;
}
