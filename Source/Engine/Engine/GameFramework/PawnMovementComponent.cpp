#include "GameFramework/PawnMovementComponent.h"

UPawnMovementComponent::UPawnMovementComponent() = default;

UPawnMovementComponent::UPawnMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UMovementComponent(ObjectInitializer)
{
}
