#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "DamageShapeBlockerComponent.generated.h"

class UDamageShapeBlockerComponent;
class UDamageShapeComponent;

// Fired with the shape and the blocker it touched, on both of them.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DamageShapeBlockerHitSignature, UDamageShapeComponent*, ShapeComp, UDamageShapeBlockerComponent*, Blocker);

// A capsule that damage shapes stop at and report touching; it does nothing by itself. It joins
// the world's damage-shape manager while it plays.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDamageShapeBlockerComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UDamageShapeBlockerComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(BlueprintAssignable, Category = "Damage Shape")
	DamageShapeBlockerHitSignature OnDamageShapeHit;

	// EDamageTarget bits; a shape sees the blocker only when its type shares one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape", meta = (Bitmask, BitmaskEnum = "EDamageTarget"))
	uint8 DamageTarget = 0;

	// Scaled by the smaller of the world X and Y scales.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	float Radius = 50.f;

	// Scaled by the world Z scale.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	float CapsuleHalfHeight = 50.f;
};
