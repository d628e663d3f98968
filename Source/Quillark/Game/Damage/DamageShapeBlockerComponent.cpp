/*
 * Keeps a blocker listed with the world's damage-shape manager from BeginPlay to EndPlay, without
 * ticking. No manager means no listing, and a blocker already pending kill at BeginPlay is not
 * added.
 */
#include "Game/Damage/DamageShapeBlockerComponent.h"

#include "Game/Damage/DamageShapeManager.h"

UDamageShapeBlockerComponent::UDamageShapeBlockerComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UDamageShapeBlockerComponent::BeginPlay()
{
	ADamageShapeManager* Manager = ADamageShapeManager::Get(this);
	if (Manager != nullptr && !IsPendingKill())
	{
		Manager->DamageShapeBlockerList.Add(this);
	}
	Super::BeginPlay();
}

void UDamageShapeBlockerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ADamageShapeManager* Manager = ADamageShapeManager::Get(this))
	{
		Manager->DamageShapeBlockerList.Remove(this);
	}
	Super::EndPlay(EndPlayReason);
}
