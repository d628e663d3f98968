/*
 * Stores a box's half extents and turns them, scaled and inflated, into its collision shape.
 */
#include "Components/BoxComponent.h"

UBoxComponent::UBoxComponent() = default;

UBoxComponent::UBoxComponent(const FObjectInitializer& ObjectInitializer)
	: UShapeComponent(ObjectInitializer)
{
}

void UBoxComponent::InitBoxExtent(const FVector& InBoxExtent)
{
	BoxExtent = InBoxExtent;
	OnShapeChanged(false);
}

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
	BoxExtent = InBoxExtent;
	OnShapeChanged(bUpdateOverlaps);
}

FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const
{
	const FVector Extent = GetScaledBoxExtent() + FVector(Inflation, Inflation, Inflation);
	// A negative inflation larger than an extent stops at 0: extent 32 at scale 1 with inflation
	// -40 gives 0, not -8.
	return FCollisionShape::MakeBox(FVector(FMath::Max(0.f, Extent.X), FMath::Max(0.f, Extent.Y), FMath::Max(0.f, Extent.Z)));
}
