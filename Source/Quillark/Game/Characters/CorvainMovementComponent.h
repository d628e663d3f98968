#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "CorvainMovementComponent.generated.h"

// The game's character movement, installed by the character base in place of the engine's: a
// percentage speed modifier on top of the engine's limits, and pushes applied as a direct velocity.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UCorvainMovementComponent : public UCharacterMovementComponent
{
	GENERATED_BODY()

public:
	// The engine's values scaled by (100 + SpeedModifier) / 100.
	virtual float GetMaxSpeed() const override;
	virtual float GetMaxAcceleration() const override;

	// Moves the character by the velocity over this frame, sweeping and sliding along what it hits.
	UFUNCTION(BlueprintCallable, Category = "Movement")
	void ApplyDirectMovementVelocity(FVector DirectVelocity);

	// Sets the speed modifier, in percent (0: the engine's speeds).
	UFUNCTION(BlueprintCallable, Category = "Movement")
	void ScaleMovementSpeed(int32 InSpeedModifier) { SpeedModifier = InSpeedModifier; }

	// Percent added to the engine's maximum speed and acceleration.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	int32 SpeedModifier = 0;

protected:
	float GetSpeedModifierScale() const { return SpeedModifier != 0 ? (SpeedModifier + 100) / 100.f : 1.f; }
};
