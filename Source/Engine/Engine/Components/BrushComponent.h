#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "BrushComponent.generated.h"

/**
 * The solid of a brush actor. Brushes here are boxes: the builder's cube of half extent
 * BrushExtent (100, a 2 m cube), sized in a level by the actor's scale, as levels size brushes.
 */
UCLASS(ClassGroup = (Engine))
class ENGINE_API UBrushComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UBrushComponent();
	explicit UBrushComponent(const FObjectInitializer& ObjectInitializer);

	FVector GetUnscaledBrushExtent() const { return BrushExtent; }
	FVector GetScaledBrushExtent() const { return BrushExtent * GetComponentScale().GetAbs(); }
	// The brush's box in world space (the box round it when the brush is turned).
	FBox GetBrushBounds() const;
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Brush")
	FVector BrushExtent = FVector(100.f, 100.f, 100.f);
};
