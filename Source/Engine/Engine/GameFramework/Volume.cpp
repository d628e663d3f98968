/*
 * Answers box and point queries for a region through its brush component, with fallbacks when
 * there is none.
 */
#include "GameFramework/Volume.h"

#include "Components/BrushComponent.h"

AVolume::AVolume() = default;

AVolume::AVolume(const FObjectInitializer& ObjectInitializer)
	: ABrush(ObjectInitializer)
{
}

FBox AVolume::GetBounds() const
{
	return GetBrushComponent() != nullptr ? GetBrushComponent()->GetBrushBounds() : FBox(ForceInit);
}

bool AVolume::EncompassesPoint(FVector Point, float SphereRadius, float* OutDistanceToPoint) const
{
	const UBrushComponent* Brush = GetBrushComponent();
	if (Brush == nullptr)
	{
		// OutDistanceToPoint stays unwritten here.
		return false;
	}
	// The brush is a box: measure in its own frame so a turned volume is exact.
	const FVector Local = Brush->GetComponentTransform().InverseTransformPositionNoScale(Point);
	// Scale is already in this extent, so the transform above leaves it out.
	const FVector Extent = Brush->GetScaledBrushExtent();
	// A point 3 past one face and 4 past another is 5 away; inside gives 0.
	const FVector Outside(FMath::Max(0.f, FMath::Abs(Local.X) - Extent.X), FMath::Max(0.f, FMath::Abs(Local.Y) - Extent.Y),
		FMath::Max(0.f, FMath::Abs(Local.Z) - Extent.Z));
	const float Distance = Outside.Size();
	if (OutDistanceToPoint != nullptr)
	{
		*OutDistanceToPoint = Distance;
	}
	return Distance <= SphereRadius;
}
