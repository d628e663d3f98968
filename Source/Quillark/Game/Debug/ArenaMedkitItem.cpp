/*
 * Heals the carrying player once per consume broadcast: BeginPlay hooks the consumable, and the
 * handler asks the inventory item for its owner at that moment.
 */
#include "Game/Debug/ArenaMedkitItem.h"

#include "Components/SceneComponent.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PocketItemComponent.h"
#include "ZRNInventoryItemComponent.h"

AArenaMedkitItem::AArenaMedkitItem()
{
	bReplicates = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	Item = CreateDefaultSubobject<UZRNInventoryItemComponent>(TEXT("Item"));
	PocketItem = CreateDefaultSubobject<UPocketItemComponent>(TEXT("PocketItem"));
	Consumable = CreateDefaultSubobject<UConsumableComponent>(TEXT("Consumable"));
}

void AArenaMedkitItem::BeginPlay()
{
	Super::BeginPlay();
	// AddUnique keeps a repeated bind from healing twice for one use.
	Consumable->OnConsume.AddUniqueDynamic(this, &AArenaMedkitItem::HandleConsume);
}

void AArenaMedkitItem::HandleConsume(UConsumableComponent* UsedConsumable)
{
	const ACorvainCharacter* Carrier = Cast<ACorvainCharacter>(Item->GetInventoryOwner());
	// Clients stop here and leave the heal to the host; an owner that is missing or no
	// ACorvainCharacter heals nobody.
	if (HasAuthority() && Carrier != nullptr)
	{
		Carrier->GetHealthComponent()->Heal(HealAmount, false, false, EHealType::OneTime);
	}
}
