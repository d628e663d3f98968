/*
 * Builds the consumable pocket item the tests use and ties a recorder to the delegates of its
 * consumable and, when one is given, of an inventory. Those broadcasts then raise the recorder's
 * counters, except the can-be-consumed one, which the recorder answers with a rejection while its
 * veto flag is set.
 */
#include "ConsumableTestTypes.h"

#include "Components/SceneComponent.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PocketItemComponent.h"
#include "ZRNInventoryItemComponent.h"

AConsumableTestItem::AConsumableTestItem()
{
	bReplicates = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	Item = CreateDefaultSubobject<UZRNInventoryItemComponent>(TEXT("Item"));
	PocketItem = CreateDefaultSubobject<UPocketItemComponent>(TEXT("PocketItem"));
	Consumable = CreateDefaultSubobject<UConsumableComponent>(TEXT("Consumable"));
}

void UConsumableTestRecorder::Watch(UConsumableComponent* Consumable, UInventory* Inventory)
{
	Consumable->OnBeginUseConsumable.AddDynamic(this, &UConsumableTestRecorder::Began);
	Consumable->OnConsumeFinished.AddDynamic(this, &UConsumableTestRecorder::Finished);
	Consumable->OnCanBeConsumed.AddDynamic(this, &UConsumableTestRecorder::Veto);
	// Without an inventory, Consumes and NoConsumes stay at 0.
	if (Inventory != nullptr)
	{
		Inventory->OnInventoryItemConsume.AddDynamic(this, &UConsumableTestRecorder::Consumed);
		Inventory->OnNoConsumeConsumable.AddDynamic(this, &UConsumableTestRecorder::NotConsumed);
	}
}

void UConsumableTestRecorder::Veto(UConsumableComponent* Consumable)
{
	// Read at broadcast time, so a test may set the flag after Watch, even mid-use.
	if (bVeto)
	{
		Consumable->RejectConsume();
	}
}
