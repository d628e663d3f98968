#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "CorvainMovementComponent.generated.h"

// The game's custom movement modes (MOVE_Custom with this custom mode).
enum ECorvainCustomMovementMode : uint8
{
	// Held by a hazard, on the character's client-side predictable location.
	MOVE_HazardPull = 0,
};

/*
 * The character movement of every game character (players, enemies, bosses). Over the engine's:
 *  - a percentage speed modifier on the engine's maximum speed and acceleration;
 *  - direct displacements that other components push the character by without carrying it off
 *    the floor (unless it may walk off ledges);
 *  - custom movement mode 0, in which an immobilising hazard holds the character on its
 *    client-side predictable location every physics step; custom mode 1 is a second custom mode
 *    that does nothing here; other custom modes are the engine's.
 * Flying enemies and the player's predicted movement are subclasses.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain))
class QUILLARK_API UCorvainMovementComponent : public UCharacterMovementComponent
{
	GENERATED_BODY()

public:
	// Switches the post-physics tick with the component's own.
	virtual void SetComponentTickEnabled(bool bEnabled) override;
	// The engine's values, scaled by (SpeedModifier + 100) / 100 when the modifier is not 0.
	virtual float GetMaxSpeed() const override;
	virtual float GetMaxAcceleration() const override;

	// Multiplies the maximum walk speed and acceleration for good: twice applies it twice.
	UFUNCTION(BlueprintCallable, Category = "Movement")
	void ScaleMovementSpeed(float Multiplier);

	// Moves the character by the world-space displacement InVelocity now (a displacement, not a
	// speed): in the air by a sweep that stops at walls; on the ground along the floor, undone
	// when it leaves walkable floor and the character may not walk off ledges. Displacements of at
	// most 0.0001 in every axis do nothing.
	UFUNCTION(BlueprintCallable, Category = "Movement")
	void ApplyDirectMovementVelocity(const FVector& InVelocity);

	// Both the movement mode and the custom mode match (the custom mode is compared in any mode).
	bool InMovementMode(EMovementMode Mode, uint8 CustomMode) const;

	// The time stamp of the character's predicted moves: the newest client stamp processed on the
	// authority, the client's current stamp elsewhere.
	float GetNetworkTimestamp() const;

	// Percent added to the engine's maximum speed and acceleration: 25 makes 125 %, -50 halves
	// them, -100 stops the character. Written by code (the enemy manager copies its own).
	UPROPERTY(VisibleInstanceOnly, Category = "Movement")
	int32 SpeedModifier = 0;

protected:
	// Leaving or entering any mode forgets the hazard's hold location.
	virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode) override;
	virtual void PhysCustom(float DeltaTime, int32 Iterations) override;

	// Custom mode 0: the character is put on its client-side predictable location (when set).
	virtual void HandleHazardPullMovement(float DeltaTime, int32 Iterations);
	// Custom mode 1: nothing here nor in any subclass.
	virtual void HandleSecondaryCustomMovement(float DeltaTime, int32 Iterations) {}

	float GetSpeedModifierScale() const { return SpeedModifier != 0 ? (SpeedModifier + 100) * 0.01f : 1.f; }
};
