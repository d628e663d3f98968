/*
 * Declares a sphere whose stored radius can be read raw, scaled, or as a collision shape, and
 * whose setters report the change.
 */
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

	void InitSphereRadius(float InSphereRadius);
	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
	float GetUnscaledSphereRadius() const { return SphereRadius; }
	float GetScaledSphereRadius() const;
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

protected:
	// Unscaled: with a component scale of (2, 3, 4) the default 32 gives a scaled radius of 64.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float SphereRadius = 32.f;
};
