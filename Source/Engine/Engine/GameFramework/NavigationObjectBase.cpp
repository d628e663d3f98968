/*
 * Builds the marker's capsule as its root, with collision disabled so that it blocks nothing and
 * triggers no overlaps.
 */
#include "GameFramework/NavigationObjectBase.h"

#include "Components/CapsuleComponent.h"

ANavigationObjectBase::ANavigationObjectBase()
{
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("CollisionCapsule"));
	CapsuleComponent->InitCapsuleSize(50.f, 50.f);
	CapsuleComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	SetRootComponent(CapsuleComponent);
}
