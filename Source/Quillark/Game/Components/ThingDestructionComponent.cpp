#include "Game/Components/ThingDestructionComponent.h"

#include "Game/Components/Inventory.h"
#include "GameFramework/Actor.h"

UThingDestructionComponent::UThingDestructionComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	SetIsReplicatedByDefault(true);
}

// A component used again keeps one binding only.
void UThingDestructionComponent::BeginPlay()
{
	Super::BeginPlay();
	if (UInventory* Inventory = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UInventory>() : nullptr)
	{
		Inventory->OnInventoryCursesFull.AddUniqueDynamic(this, &UThingDestructionComponent::HandleCursesFull);
	}
}

void UThingDestructionComponent::Client_BroadcastThingDestroyed_Implementation(const FInventoryThingDestruction& ThingDestruction)
{
	const FInventoryThingDestruction Copy = ThingDestruction;
	OnThingDestroyed.Broadcast(Copy);
}
