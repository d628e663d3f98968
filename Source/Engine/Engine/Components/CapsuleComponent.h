#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "CapsuleComponent.generated.h"

// A capsule shape: radius and half height (including the caps), scaled by the component.
UCLASS(ClassGroup = (Engine))
class ENGINE_API UCapsuleComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UCapsuleComponent();
	explicit UCapsuleComponent(const FObjectInitializer& ObjectInitializer);

	void InitCapsuleSize(float InRadius, float InHalfHeight);
	void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
	void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true) { SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps); }
	void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true) { SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps); }
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
	// Inline: every move and floor check of a character asks for its shape, often more than once.
	float GetScaledCapsuleRadius() const
	{
		const FVector Scale = GetComponentScale();
		return CapsuleRadius * FMath::Min(FMath::Abs(Scale.X), FMath::Abs(Scale.Y));
	}
	float GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * FMath::Abs(GetComponentScale().Z); }
	// The collision capsule: half height includes the caps.
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float CapsuleHalfHeight = 44.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float CapsuleRadius = 22.f;
};
