#include "DashTestTypes.h"

#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/HookShotTargetComponent.h"

AHookShotTestTarget::AHookShotTestTarget()
{
	Target = CreateDefaultSubobject<UHookShotTargetComponent>(TEXT("Target"));
	RootComponent = Target;
}

AConsumeTestItem::AConsumeTestItem()
{
	Consumable = CreateDefaultSubobject<UConsumableComponent>(TEXT("Consumable"));
}
