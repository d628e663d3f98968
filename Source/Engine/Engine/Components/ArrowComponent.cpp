/*
 * Both constructors switch collision off, so an arrow blocks nothing whichever way it is created.
 */
#include "Components/ArrowComponent.h"

UArrowComponent::UArrowComponent()
{
	SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

UArrowComponent::UArrowComponent(const FObjectInitializer& ObjectInitializer)
	: UPrimitiveComponent(ObjectInitializer)
{
	SetCollisionEnabled(ECollisionEnabled::NoCollision);
}
