/*
 * Finds the inventory that carries this item by searching the components of the item actor's
 * owner, since the item stores no link to it. Removal goes through the same search, so an item
 * that no inventory lists is left as it is.
 */
#include "ZRNInventoryItemComponent.h"

#include "GameFramework/Actor.h"
#include "ZRNInventoryComponent.h"

AActor* UZRNInventoryItemComponent::GetInventoryOwner() const
{
	const AActor* Item = GetOwner();
	return Item != nullptr ? Item->GetOwner() : nullptr;
}

UZRNInventoryComponent* UZRNInventoryItemComponent::GetInventory() const
{
	AActor* Item = GetOwner();
	const AActor* InventoryOwner = GetInventoryOwner();
	if (InventoryOwner == nullptr)
	{
		return nullptr;
	}
	TArray<UZRNInventoryComponent*> Inventories;
	InventoryOwner->GetComponents(Inventories);
	for (UZRNInventoryComponent* Inventory : Inventories)
	{
		if (Inventory->GetItems().Contains(Item))
		{
			return Inventory;
		}
	}
	return nullptr;
}

void UZRNInventoryItemComponent::RemoveFromInventory()
{
	if (UZRNInventoryComponent* Inventory = GetInventory())
	{
		Inventory->RemoveItemByActor(GetOwner());
	}
}
