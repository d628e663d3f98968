/*
 * Keeps one unscaled radius, clamped at zero by both setters, and works out the scaled radius and
 * the collision sphere from it afresh on each call.
 */
#include "Components/SphereComponent.h"

USphereComponent::USphereComponent() = default;

USphereComponent::USphereComponent(const FObjectInitializer& ObjectInitializer)
	: UShapeComponent(ObjectInitializer)
{
}

float USphereComponent::GetScaledSphereRadius() const
{
	return SphereRadius * GetComponentScale().GetAbsMin();
}

void USphereComponent::InitSphereRadius(float InSphereRadius)
{
	SphereRadius = FMath::Max(0.f, InSphereRadius);
	OnShapeChanged(false);
}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
	SphereRadius = FMath::Max(0.f, InSphereRadius);
	OnShapeChanged(bUpdateOverlaps);
}

FCollisionShape USphereComponent::GetCollisionShape(float Inflation) const
{
	// Inflation is added after scaling, and a large negative one stops at radius 0.
	return FCollisionShape::MakeSphere(FMath::Max(0.f, GetScaledSphereRadius() + Inflation));
}
