/*
 * Gives pickups their fly-out component; the default constructor delegates to the other, so both
 * paths create it once.
 */
#include "Game/Pickups/CollectibleBase.h"

#include "Game/Components/FlyOutComponent.h"

ACollectibleBase::ACollectibleBase()
	: ACollectibleBase(FObjectInitializer::Get())
{
}

ACollectibleBase::ACollectibleBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	FlyOutComp = CreateDefaultSubobject<UFlyOutComponent>(TEXT("FlyOutComp"));
}
