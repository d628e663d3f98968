#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ArrowComponent.generated.h"

// An editor arrow that marks a direction (its forward axis); it has no collision and draws
// nothing here.
UCLASS(ClassGroup = (Utility), meta = (BlueprintSpawnableComponent))
class ENGINE_API UArrowComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UArrowComponent();
	explicit UArrowComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ArrowComponent")
	float ArrowSize = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ArrowComponent")
	FColor ArrowColor = FColor(255, 0, 0, 255);

	FVector GetArrowDirection() const { return GetForwardVector(); }
};
