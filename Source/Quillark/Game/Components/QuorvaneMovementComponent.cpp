#include "Game/Components/QuorvaneMovementComponent.h"

#include "Game/Components/QuorvaneSphereComponent.h"
#include "GameFramework/Actor.h"

void UQuorvaneMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	const AActor* Owner = GetOwner();
	SphereComponent = Owner != nullptr ? Owner->FindComponentByClass<UQuorvaneSphereComponent>() : nullptr;
}
