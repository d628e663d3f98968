#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CorvainAttributeSet.h"
#include "PlayerAttributeSet.generated.h"

// The player's movement numbers as attributes, so gameplay effects can scale or replace them
// (slows, suits, dashes, abilities that stop movement). Seven of them are read smoothed: the set
// keeps an eased value of each that follows the attribute at its paired speed, advanced once per
// movement update by the character, so a changed attribute eases in rather than jumping.
UCLASS()
class QUILLARK_API UPlayerAttributeSet : public UCorvainAttributeSet
{
	GENERATED_BODY()

public:
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const override;
	virtual void PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue) override;
	virtual void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) override;
	virtual void TickInterpolatedAttributes(float DeltaSeconds) override;
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, MovementMode)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, MaxAcceleration)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, MaxAccelerationInterpSpeed)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, WalkMaxSpeed)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, WalkMaxSpeedInterpSpeed)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, RunMaxSpeed)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, RunMaxSpeedInterpSpeed)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, RotationScale)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, JumpZVelocity)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, JumpHeightScale)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, GroundFriction)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, FallingLateralFriction)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, MovementScale)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, MovementScaleInterpSpeed)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, AimScale)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, AimScaleInterpSpeed)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, GravityScale)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, GravityScaleInterpSpeed)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, TerminalVelocity)
	CORVAIN_ATTRIBUTE_ACCESSORS(UPlayerAttributeSet, TerminalVelocityInterpSpeed)

	// The eased values the movement reads.
	float GetSmoothedMaxAcceleration() const { return SmoothedMaxAcceleration; }
	float GetSmoothedWalkMaxSpeed() const { return SmoothedWalkMaxSpeed; }
	float GetSmoothedRunMaxSpeed() const { return SmoothedRunMaxSpeed; }
	float GetSmoothedMovementScale() const { return SmoothedMovementScale; }
	float GetSmoothedAimScale() const { return SmoothedAimScale; }
	float GetSmoothedGravityScale() const { return SmoothedGravityScale; }
	float GetSmoothedTerminalVelocity() const { return SmoothedTerminalVelocity; }
	// Puts the eased gravity scale on the attribute's current value at once (a jump's own gravity
	// must not ease in).
	void SnapSmoothedGravityScale() { SmoothedGravityScale = GravityScale.GetCurrentValue(); }

protected:
	UFUNCTION()
	void OnRep_MovementMode(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_MaxAcceleration(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_MaxAccelerationInterpSpeed(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_WalkMaxSpeed(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_WalkMaxSpeedInterpSpeed(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_RunMaxSpeed(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_RunMaxSpeedInterpSpeed(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_RotationScale(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_JumpZVelocity(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_JumpHeightScale(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_GroundFriction(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_FallingLateralFriction(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_MovementScale(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_MovementScaleInterpSpeed(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_AimScale(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_AimScaleInterpSpeed(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_GravityScale(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_GravityScaleInterpSpeed(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_TerminalVelocity(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_TerminalVelocityInterpSpeed(const FGameplayAttributeData& OldValue);

	// Movement is allowed while this is above 0; falling to 0 or less stops the movement at once.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_MovementMode, Category = "Movement")
	FGameplayAttributeData MovementMode = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_MaxAcceleration, Category = "Movement")
	FGameplayAttributeData MaxAcceleration = 1750.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_MaxAccelerationInterpSpeed, Category = "Movement")
	FGameplayAttributeData MaxAccelerationInterpSpeed = 0.f;

	// Walking speed limit, scaled by the smoothed MovementScale.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_WalkMaxSpeed, Category = "Movement")
	FGameplayAttributeData WalkMaxSpeed = 200.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_WalkMaxSpeedInterpSpeed, Category = "Movement")
	FGameplayAttributeData WalkMaxSpeedInterpSpeed = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_RunMaxSpeed, Category = "Movement")
	FGameplayAttributeData RunMaxSpeed = 900.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_RunMaxSpeedInterpSpeed, Category = "Movement")
	FGameplayAttributeData RunMaxSpeedInterpSpeed = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_RotationScale, Category = "Movement")
	FGameplayAttributeData RotationScale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_JumpZVelocity, Category = "Movement")
	FGameplayAttributeData JumpZVelocity = 1350.f;

	// Jump height, for a jump computed from a height.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_JumpHeightScale, Category = "Movement")
	FGameplayAttributeData JumpHeightScale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_GroundFriction, Category = "Movement")
	FGameplayAttributeData GroundFriction = 4.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_FallingLateralFriction, Category = "Movement")
	FGameplayAttributeData FallingLateralFriction = 0.f;

	// Scale of the walking speed; an instant change is kept within [0, 1].
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_MovementScale, Category = "Movement")
	FGameplayAttributeData MovementScale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_MovementScaleInterpSpeed, Category = "Movement")
	FGameplayAttributeData MovementScaleInterpSpeed = 10.f;

	// Scale of the look (aim) input; an instant change is kept within [0, 1].
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_AimScale, Category = "Movement")
	FGameplayAttributeData AimScale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_AimScaleInterpSpeed, Category = "Movement")
	FGameplayAttributeData AimScaleInterpSpeed = 10.f;

	// Never below 0; an instant change is kept within [0, 1], an effect with a duration may raise it above 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_GravityScale, Category = "Movement")
	FGameplayAttributeData GravityScale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_GravityScaleInterpSpeed, Category = "Movement")
	FGameplayAttributeData GravityScaleInterpSpeed = 10.f;

	// Highest fall speed.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_TerminalVelocity, Category = "Movement")
	FGameplayAttributeData TerminalVelocity = 14500.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_TerminalVelocityInterpSpeed, Category = "Movement")
	FGameplayAttributeData TerminalVelocityInterpSpeed = 0.f;

private:
	static void ClampToUnit(FGameplayAttributeData& Data);

	float SmoothedMaxAcceleration = 1750.f;
	float SmoothedWalkMaxSpeed = 200.f;
	float SmoothedRunMaxSpeed = 900.f;
	float SmoothedMovementScale = 1.f;
	float SmoothedAimScale = 1.f;
	float SmoothedGravityScale = 1.f;
	float SmoothedTerminalVelocity = 14500.f;
};
