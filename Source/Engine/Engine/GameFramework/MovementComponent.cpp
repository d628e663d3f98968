#include "GameFramework/MovementComponent.h"

UMovementComponent::UMovementComponent() = default;

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
}

void UMovementComponent::InitializeComponent()
{
	Super::InitializeComponent();
	if (UpdatedComponent == nullptr && GetOwner() != nullptr)
	{
		SetUpdatedComponent(GetOwner()->GetRootComponent());
	}
}
