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

	void InitBoxExtent(const FVector& InBoxExtent) { BoxExtent = InBoxExtent; }
	void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true) { BoxExtent = InBoxExtent; }
	FVector GetUnscaledBoxExtent() const { return BoxExtent; }
	FVector GetScaledBoxExtent() const { return BoxExtent * GetComponentScale(); }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	FVector BoxExtent = FVector(32.f, 32.f, 32.f);
};
