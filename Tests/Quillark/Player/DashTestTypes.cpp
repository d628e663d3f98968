/*
 * Builds the test actors' components as default subobjects in the constructors, so a spawned actor
 * can be searched by component class at once, without any content asset.
 */
#include "DashTestTypes.h"

#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/PocketItemComponent.h"
#include "ZRNInventoryItemComponent.h"

AHookShotTestTarget::AHookShotTestTarget()
{
	Target = CreateDefaultSubobject<UHookShotTargetComponent>(TEXT("Target"));
	RootComponent = Target;
}

AConsumeTestItem::AConsumeTestItem()
{
	Consumable = CreateDefaultSubobject<UConsumableComponent>(TEXT("Consumable"));
	CreateDefaultSubobject<UZRNInventoryItemComponent>(TEXT("Item"));
	CreateDefaultSubobject<UPocketItemComponent>(TEXT("PocketItem"));
}
