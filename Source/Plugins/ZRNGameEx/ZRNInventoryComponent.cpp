#include "ZRNInventoryComponent.h"

#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"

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
		OnRep_Items();
	}
}

bool UZRNInventoryComponent::AddItemInternal(AActor* ItemActor)
{
	if (!IsValid(ItemActor) || Items.Contains(ItemActor))
	{
		return false;
	}
	Items.Add(ItemActor);
	return true;
}

void UZRNInventoryComponent::RemoveAllItems()
{
	Items.Empty();
}

void UZRNInventoryComponent::OnRep_Items()
{
	// Subclasses react to the carried items here; the base keeps only the list.
}
