/*
 * Looks up the owner's sphere once, so one added after begin of play is not picked up.
 */
#include "Game/Components/QuorvanePlanetComponent.h"

#include "Components/SphereComponent.h"
#include "GameFramework/Actor.h"

void UQuorvanePlanetComponent::BeginPlay()
{
	Super::BeginPlay();
	const AActor* Owner = GetOwner();
	SphereComponent = Owner != nullptr ? Owner->FindComponentByClass<USphereComponent>() : nullptr;
}
