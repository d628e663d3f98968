#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ShapeComponent.generated.h"

// A primitive whose shape is a simple solid.
UCLASS(ClassGroup = (Engine))
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UShapeComponent();
	explicit UShapeComponent(const FObjectInitializer& ObjectInitializer);

	// The colour the shape is drawn in by debug views and editors.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	FColor ShapeColor = FColor(223, 149, 157, 255);
};
