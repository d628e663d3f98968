/*
 * Declares a box shape whose half extents are stored unscaled and multiplied by the component's
 * scale on each scaled read, so a scale change needs no update of the stored value.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "BoxComponent.generated.h"

// A box shape given by its half extents, scaled by the component.
UCLASS(ClassGroup = (Engine))
class ENGINE_API UBoxComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UBoxComponent();
	explicit UBoxComponent(const FObjectInitializer& ObjectInitializer);

	void InitBoxExtent(const FVector& InBoxExtent);
	void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true);
	FVector GetUnscaledBoxExtent() const { return BoxExtent; }
	// The absolute scale keeps a mirrored box's extents positive: 32 at scale -2 gives 64.
	FVector GetScaledBoxExtent() const { return BoxExtent * GetComponentScale().GetAbs(); }
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	FVector BoxExtent = FVector(32.f, 32.f, 32.f);
};
