#include "Game/LevelGen/LevelGenStreamingFocus.h"

#include "GameFramework/Actor.h"

void ULevelGenStreamingFocus::SetPositionDimensionsOverride(const FVector& Position, const FVector& InDimensions)
{
	bOverride = true;
	OverridePosition = Position;
	OverrideDimensions = InDimensions;
}

void ULevelGenStreamingFocus::AddToStreamer()
{
	bAddedToStreamer = true;
}

void ULevelGenStreamingFocus::RemoveFromStreamer()
{
	bAddedToStreamer = false;
	bOverride = false;
}

FBox ULevelGenStreamingFocus::GetStreamingBox() const
{
	const AActor* Owner = GetOwner();
	const FVector Center = bOverride ? OverridePosition : (Owner ? Owner->GetActorLocation() : FVector::ZeroVector);
	const FVector Extent = (bOverride ? OverrideDimensions : Dimensions) * 0.5f;
	return FBox(Center - Extent, Center + Extent);
}
