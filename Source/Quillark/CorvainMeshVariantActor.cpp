/*
 * Gives the actor a single static mesh component, created in the constructor with static mobility
 * and attached to the root component.
 */
#include "CorvainMeshVariantActor.h"

#include "Components/StaticMeshComponent.h"

ACorvainMeshVariantActor::ACorvainMeshVariantActor()
{
	StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMesh"));
	StaticMeshComponent->SetMobility(EComponentMobility::Static);
	// The base constructor has already run here, so a root component created there can be attached
	// to.
	StaticMeshComponent->SetupAttachment(GetRootComponent());
}
