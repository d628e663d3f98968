#include "Game/Characters/CorvainMovementComponent.h"

#include "Engine/World.h"

float UCorvainMovementComponent::GetMaxSpeed() const
{
	return Super::GetMaxSpeed() * GetSpeedModifierScale();
}

float UCorvainMovementComponent::GetMaxAcceleration() const
{
	return Super::GetMaxAcceleration() * GetSpeedModifierScale();
}

void UCorvainMovementComponent::ApplyDirectMovementVelocity(FVector DirectVelocity)
{
	const UWorld* World = GetWorld();
	if (!HasValidData() || World == nullptr || DirectVelocity.ContainsNaN())
	{
		return;
	}
	const FVector Delta = DirectVelocity * World->GetDeltaSeconds();
	if (Delta.IsNearlyZero())
	{
		return;
	}
	FHitResult Hit(1.f);
	SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
	if (Hit.IsValidBlockingHit())
	{
		SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, false);
	}
}
