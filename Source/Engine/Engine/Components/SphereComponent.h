#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "SphereComponent.generated.h"

// A sphere shape, scaled by the smallest axis of the component.
UCLASS(ClassGroup = (Engine))
class ENGINE_API USphereComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	USphereComponent();
	explicit USphereComponent(const FObjectInitializer& ObjectInitializer);

	void InitSphereRadius(float InSphereRadius) { SphereRadius = InSphereRadius; }
	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true) { SphereRadius = InSphereRadius; }
	float GetUnscaledSphereRadius() const { return SphereRadius; }
	float GetScaledSphereRadius() const;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float SphereRadius = 32.f;
};
