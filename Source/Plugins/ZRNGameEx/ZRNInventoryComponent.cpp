/*
 * Keeps the replicated list of carried actors and announces its changes. Adding and removing by
 * actor need authority and go through OnRep_Items, so the authority and the clients react in one
 * place.
 */
#include "ZRNInventoryComponent.h"

#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"
#include "ZRNInventoryItemComponent.h"

UZRNInventoryComponent::UZRNInventoryComponent()
{
	SetIsReplicatedByDefault(true);
}

void UZRNInventoryComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UZRNInventoryComponent, Items);
}

void UZRNInventoryComponent::AddItemByActor(AActor* ItemActor)
{
	if (ComponentHasAuthority() && AddItemInternal(ItemActor))
	{
		// In C++ the engine runs rep notifies on receiving clients only, so the authority calls
		// this by hand, after the list has changed.
		OnRep_Items();
		OnItemAdded.Broadcast(this, ItemActor);
		if (UZRNInventoryItemComponent* ItemComponent = ItemActor->FindComponentByClass<UZRNInventoryItemComponent>())
		{
			ItemComponent->OnAddedToInventory.Broadcast(this, ItemActor);
		}
	}
}

bool UZRNInventoryComponent::RemoveItemByActor(AActor* ItemActor)
{
	if (!ComponentHasAuthority() || ItemActor == nullptr || Items.Remove(ItemActor) == 0)
	{
		return false;
	}
	OnRep_Items();
	return true;
}

bool UZRNInventoryComponent::AddItemInternal(AActor* ItemActor)
{
	// Refusing duplicates keeps an item from being counted or announced twice.
	if (!IsValid(ItemActor) || Items.Contains(ItemActor))
	{
		return false;
	}
	Items.Add(ItemActor);
	return true;
}

void UZRNInventoryComponent::RemoveAllItems(bool bDestroyItems)
{
	// The copy lets the list be emptied first, so code run by Destroy no longer finds the items in
	// it.
	const TArray<AActor*> Removed = Items;
	Items.Empty();
	for (AActor* Item : bDestroyItems && ComponentHasAuthority() ? Removed : TArray<AActor*>())
	{
		if (IsValid(Item))
		{
			Item->Destroy();
		}
	}
}

void UZRNInventoryComponent::Reset()
{
	// The actors themselves stay in the world.
	RemoveAllItems(false);
}

void UZRNInventoryComponent::OnRep_Items()
{
	// Subclasses react to the carried items here, and call this base to announce the change.
	OnInventoryChanged.Broadcast(this);
}

int32 UZRNInventoryComponent::GetItemCountOfActorClass(TSubclassOf<AActor> ActorClass) const
{
	if (ActorClass.Get() == nullptr)
	{
		return 0;
	}
	int32 Count = 0;
	for (const AActor* Item : Items)
	{
		// Subclasses count as well. Null entries are skipped; a client can hold one for an item it
		// has not received yet.
		Count += IsValid(Item) && Item->IsA(ActorClass.Get()) ? 1 : 0;
	}
	return Count;
}
