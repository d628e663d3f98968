/*
 * Keeps a capsule's radius and half height consistent when they are set and again when its
 * collision shape is made.
 */
#include "Components/CapsuleComponent.h"

UCapsuleComponent::UCapsuleComponent() = default;

UCapsuleComponent::UCapsuleComponent(const FObjectInitializer& ObjectInitializer)
	: UShapeComponent(ObjectInitializer)
{
}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
	CapsuleRadius = FMath::Max(0.f, InRadius);
	CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
	OnShapeChanged(false);
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
	CapsuleRadius = FMath::Max(0.f, InRadius);
	// The half height never drops below the radius: radius 50 set on the default half height 44
	// stores 50 for both.
	CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
	OnShapeChanged(bUpdateOverlaps);
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
	const float Radius = FMath::Max(0.f, GetScaledCapsuleRadius() + Inflation);
	// Uneven scale can undo that order, so it is enforced again.
	return FCollisionShape::MakeCapsule(Radius, FMath::Max(Radius, GetScaledCapsuleHalfHeight() + Inflation));
}

