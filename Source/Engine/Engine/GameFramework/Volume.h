#pragma once

#include "CoreMinimal.h"
#include "Engine/Brush.h"
#include "Volume.generated.h"

// A brush that marks a region of the level; what the region means is the subclass's.
UCLASS(Blueprintable)
class ENGINE_API AVolume : public ABrush
{
	GENERATED_BODY()

public:
	AVolume();
	explicit AVolume(const FObjectInitializer& ObjectInitializer);

	// The volume's box in world space.
	FBox GetBounds() const;
	// Whether the point lies inside the volume, or within SphereRadius of it.
	virtual bool EncompassesPoint(FVector Point, float SphereRadius = 0.f, float* OutDistanceToPoint = nullptr) const;
};
