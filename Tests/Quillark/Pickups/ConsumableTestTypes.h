#pragma once

#include "CoreMinimal.h"
#include "GameplayEffect.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Components/InventoryCollectible.h"
#include "GameFramework/Actor.h"
#include "ConsumableTestTypes.generated.h"

class UConsumableComponent;
class UPocketItemComponent;
class UZRNInventoryItemComponent;

// A consumable pocket item as content makes one: inventory item, pocket item and consumable.
// An effect a use's montage holds on the player until it ends.
UCLASS()
class UConsumableTestHoldEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UConsumableTestHoldEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

UCLASS()
class AConsumableTestItem : public AActor
{
	GENERATED_BODY()

public:
	AConsumableTestItem();

	UPROPERTY()
	UZRNInventoryItemComponent* Item = nullptr;
	UPROPERTY()
	UPocketItemComponent* PocketItem = nullptr;
	UPROPERTY()
	UConsumableComponent* Consumable = nullptr;
};

// The co-op variant of the test item.
UCLASS()
class AConsumableTestCoopItem : public AConsumableTestItem
{
	GENERATED_BODY()
};

// The pickup of the co-op variant, as a consumable's multiplayer replacement names it.
UCLASS()
class AConsumableTestCoopPickup : public AInventoryCollectible
{
	GENERATED_BODY()

public:
	AConsumableTestCoopPickup() { ItemClass = AConsumableTestCoopItem::StaticClass(); }
};

// Counts what a use tells its listeners.
UCLASS()
class UConsumableTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UConsumableComponent* Consumable, class UInventory* Inventory);

	UFUNCTION()
	void Consumed(class UInventory* Inventory, UObject* InventoryItem) { ++Consumes; }
	UFUNCTION()
	void NotConsumed(class UInventory* Inventory, UConsumableComponent* Consumable) { ++NoConsumes; }
	UFUNCTION()
	void Began(UConsumableComponent* Consumable) { ++Begins; }
	UFUNCTION()
	void Finished(UConsumableComponent* Consumable) { ++Finishes; }
	UFUNCTION()
	void Veto(UConsumableComponent* Consumable);

	int32 Consumes = 0;
	int32 NoConsumes = 0;
	int32 Begins = 0;
	int32 Finishes = 0;
	bool bVeto = false;
};

// Writes down the combination events a modifier fires.
UCLASS()
class UMetaModifierTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Heard(class UMetaModifierComponent* MetaModifier, EMetaModifierEventType EventType) { Events.Add(EventType); }

	TArray<EMetaModifierEventType> Events;
};
