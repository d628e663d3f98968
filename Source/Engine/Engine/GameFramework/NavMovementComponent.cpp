/*
 * Stores the velocity path following asks for and derives the feet position from the collision
 * shape.
 */
#include "GameFramework/NavMovementComponent.h"

#include "Components/SceneComponent.h"
#include "Components/PrimitiveComponent.h"
#include "CollisionShape.h"

UNavMovementComponent::UNavMovementComponent()
{
	bUseAccelerationForPaths = false;
}

UNavMovementComponent::UNavMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UMovementComponent(ObjectInitializer)
{
	bUseAccelerationForPaths = false;
}

void UNavMovementComponent::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
	// Replaces the old velocity outright; the component itself does not move here.
	Velocity = MoveVelocity;
}

FVector UNavMovementComponent::GetActorFeetLocation() const
{
	if (UpdatedComponent == nullptr)
	{
		// The navigation system's invalid location.
		return FVector(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
	}
	float HalfHeight = 0.f;
	if (UpdatedPrimitive != nullptr)
	{
		const FCollisionShape Shape = UpdatedPrimitive->GetCollisionShape();
		HalfHeight = Shape.GetExtent().Z;
	}
	// Assumes the location is the shape's centre: at Z 100 with a half height of 88, the feet are
	// at 12.
	return UpdatedComponent->GetComponentLocation() - FVector(0.f, 0.f, HalfHeight);
}
