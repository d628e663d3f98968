/*
 * Links an item to pockets on both sides of the network: the server binds to the item's inventory
 * event, and a client passes a replicated pocket change on to the holder's pockets component.
 */
#include "Game/Components/PocketItemComponent.h"

#include "Game/Components/PocketsComponent.h"
#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"
#include "ZRNInventoryItemComponent.h"

UPocketItemComponent::UPocketItemComponent()
{
	SetIsReplicatedByDefault(true);
}

void UPocketItemComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UPocketItemComponent, PocketIndex);
}

void UPocketItemComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	// Stays null on clients, so only the authority binds.
	UZRNInventoryItemComponent* Item = ComponentHasAuthority() && Owner != nullptr ? Owner->FindComponentByClass<UZRNInventoryItemComponent>() : nullptr;
	if (Item != nullptr && !Item->OnAddedToInventory.IsAlreadyBound(this, &UPocketItemComponent::HandleAddToInventory))
	{
		Item->OnAddedToInventory.AddDynamic(this, &UPocketItemComponent::HandleAddToInventory);
	}
}

void UPocketItemComponent::OnRep_PocketIndex()
{
	const AActor* Item = GetOwner();
	// The item's owner is taken as the player. If it or its pockets component is not there when
	// the value arrives, nothing is broadcast.
	const AActor* Player = Item != nullptr ? Item->GetOwner() : nullptr;
	UPocketsComponent* Pockets = Player != nullptr ? Player->FindComponentByClass<UPocketsComponent>() : nullptr;
	if (Pockets != nullptr && IsValid(this))
	{
		Pockets->OnPocketItemReplicated.Broadcast(Pockets, PocketIndex);
	}
}
