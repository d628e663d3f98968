/*
 * Derives a box brush's world bounds and its collision shape from one half extent.
 */
#include "Components/BrushComponent.h"

UBrushComponent::UBrushComponent() = default;

UBrushComponent::UBrushComponent(const FObjectInitializer& ObjectInitializer)
	: UPrimitiveComponent(ObjectInitializer)
{
}

FBox UBrushComponent::GetBrushBounds() const
{
	// The transform already carries the scale, so the unscaled extent goes in; the scaled one
	// would count it twice.
	return FBox(-BrushExtent, BrushExtent).TransformBy(GetComponentTransform());
}

FCollisionShape UBrushComponent::GetCollisionShape(float Inflation) const
{
	const FVector Extent = GetScaledBrushExtent() + FVector(Inflation, Inflation, Inflation);
	return FCollisionShape::MakeBox(FVector(FMath::Max(0.f, Extent.X), FMath::Max(0.f, Extent.Y), FMath::Max(0.f, Extent.Z)));
}
