#include "GameFramework/CharacterMovementComponent.h"

UCharacterMovementComponent::UCharacterMovementComponent() = default;

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UPawnMovementComponent(ObjectInitializer)
{
}
