/*
 * Turns the updated component a little each tick, in proportion to the frame time.
 */
#include "GameFramework/RotatingMovementComponent.h"

#include "Components/SceneComponent.h"

URotatingMovementComponent::URotatingMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void URotatingMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (UpdatedComponent == nullptr || DeltaTime <= 0.f)
	{
		return;
	}
	const FQuat Turn = (RotationRate * DeltaTime).Quaternion();
	// Turn stands on the left, so it applies after the current rotation, about the parent's axes;
	// swapped, it would spin about the component's own. At 180 degrees per second, a 0.5 s tick
	// yaws by 90.
	UpdatedComponent->SetRelativeRotation((Turn * UpdatedComponent->GetRelativeRotation().Quaternion()).Rotator());
}
