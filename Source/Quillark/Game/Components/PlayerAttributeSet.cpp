/*
 * Replicates the player's movement attributes, keeps three of the scales in range and moves
 * smoothed copies towards the current values. Changes pass through the two Pre hooks, and executed
 * effects also through PostGameplayEffectExecute. On clients, values arrive by replication and are
 * passed to the ability system in the OnRep handlers. TickInterpolatedAttributes then eases the
 * Smoothed values, each at the rate held in the matching InterpSpeed attribute, so these trail
 * behind the attributes.
 */
#include "Game/Components/PlayerAttributeSet.h"

#include "AbilitySystemComponent.h"
#include "GameplayEffect.h"
#include "Net/UnrealNetwork.h"

void UPlayerAttributeSet::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// REPNOTIFY_Always calls the handler even when the arriving value equals the local one.
	// Prediction needs that: a client may already have set the value itself, and the ability
	// system must still hear what the server decided. COND_None puts no condition on which
	// connections get it. A new replicated attribute needs a line here and an OnRep handler.
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, MovementMode, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, MaxAcceleration, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, MaxAccelerationInterpSpeed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, WalkMaxSpeed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, WalkMaxSpeedInterpSpeed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, RunMaxSpeed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, RunMaxSpeedInterpSpeed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, RotationScale, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, JumpZVelocity, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, JumpHeightScale, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, GroundFriction, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, FallingLateralFriction, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, MovementScale, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, MovementScaleInterpSpeed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, AimScale, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, AimScaleInterpSpeed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, GravityScale, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, GravityScaleInterpSpeed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, TerminalVelocity, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UPlayerAttributeSet, TerminalVelocityInterpSpeed, COND_None, REPNOTIFY_Always);
}

// Covers changes of the base value. NewValue is a reference, so writing to it changes what gets
// stored: -0.5 becomes 0, while 1.5 passes through here.
void UPlayerAttributeSet::PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const
{
	// Effects may cancel gravity, never invert it.
	if (Attribute == GetGravityScaleAttribute() && NewValue < 0.f)
	{
		NewValue = 0.f;
	}
}

// The same floor for the current value, which temporary modifiers change without touching the
// base: a base of 1 with a modifier of -1.5 would give -0.5 and is stored as 0. With the floor in
// only one of the hooks, the other value could still turn negative.
void UPlayerAttributeSet::PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue)
{
	if (Attribute == GetGravityScaleAttribute() && NewValue < 0.f)
	{
		NewValue = 0.f;
	}
}

void UPlayerAttributeSet::ClampToUnit(FGameplayAttributeData& Data)
{
	Data.SetBaseValue(FMath::Clamp(Data.GetBaseValue(), 0.f, 1.f));
	Data.SetCurrentValue(FMath::Clamp(Data.GetCurrentValue(), 0.f, 1.f));
}

// Called after an effect has executed on a base value, as instant and periodic effects do. A
// lasting modifier that only shifts the current value does not come through here, so the upper
// limit of 1 is not applied to it at that point.
void UPlayerAttributeSet::PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data)
{
	Super::PostGameplayEffectExecute(Data);
	const FGameplayAttribute& Attribute = Data.EvaluatedAttribute;
	if (Attribute == GetMovementScaleAttribute())
	{
		ClampToUnit(MovementScale);
	}
	else if (Attribute == GetAimScaleAttribute())
	{
		ClampToUnit(AimScale);
	}
	else if (Attribute == GetGravityScaleAttribute())
	{
		// For gravity this adds the upper limit to the floor set by the Pre hooks: an instant
		// effect that leads to 1.5 ends at 1.
		ClampToUnit(GravityScale);
	}
}

// FInterpTo covers the share DeltaSeconds times speed of the remaining distance. Going from 400 to
// 600 with a speed of 5 and a step of 0.1 seconds, the share is 0.5, so the value becomes 500,
// then 550. The share is capped at 1, so a long frame lands on the target and does not overshoot.
// A speed of 0 or less jumps straight to the target.
void UPlayerAttributeSet::TickInterpolatedAttributes(float DeltaSeconds)
{
	SmoothedMaxAcceleration = FMath::FInterpTo(SmoothedMaxAcceleration, MaxAcceleration.GetCurrentValue(), DeltaSeconds, MaxAccelerationInterpSpeed.GetCurrentValue());
	SmoothedWalkMaxSpeed = FMath::FInterpTo(SmoothedWalkMaxSpeed, WalkMaxSpeed.GetCurrentValue(), DeltaSeconds, WalkMaxSpeedInterpSpeed.GetCurrentValue());
	SmoothedRunMaxSpeed = FMath::FInterpTo(SmoothedRunMaxSpeed, RunMaxSpeed.GetCurrentValue(), DeltaSeconds, RunMaxSpeedInterpSpeed.GetCurrentValue());
	// The scales are eased in the same way, so a slow that sets MovementScale from 1 to 0.5 is
	// felt gradually, at a rate that effects can change as well.
	SmoothedMovementScale = FMath::FInterpTo(SmoothedMovementScale, MovementScale.GetCurrentValue(), DeltaSeconds, MovementScaleInterpSpeed.GetCurrentValue());
	SmoothedAimScale = FMath::FInterpTo(SmoothedAimScale, AimScale.GetCurrentValue(), DeltaSeconds, AimScaleInterpSpeed.GetCurrentValue());
	SmoothedGravityScale = FMath::FInterpTo(SmoothedGravityScale, GravityScale.GetCurrentValue(), DeltaSeconds, GravityScaleInterpSpeed.GetCurrentValue());
	SmoothedTerminalVelocity = FMath::FInterpTo(SmoothedTerminalVelocity, TerminalVelocity.GetCurrentValue(), DeltaSeconds, TerminalVelocityInterpSpeed.GetCurrentValue());
}

// The macro hands the old and the new value to the ability system component, which takes the
// replicated number as the base and works out the current value again with the client's own
// predicted modifiers. Without the call those modifiers would be lost from the result. The
// handlers below do the same for their attributes.
void UPlayerAttributeSet::OnRep_MovementMode(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, MovementMode, OldValue);
}

void UPlayerAttributeSet::OnRep_MaxAcceleration(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, MaxAcceleration, OldValue);
}

// The speeds are replicated as well, so that a client eases at the server's rate.
void UPlayerAttributeSet::OnRep_MaxAccelerationInterpSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, MaxAccelerationInterpSpeed, OldValue);
}

void UPlayerAttributeSet::OnRep_WalkMaxSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, WalkMaxSpeed, OldValue);
}

void UPlayerAttributeSet::OnRep_WalkMaxSpeedInterpSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, WalkMaxSpeedInterpSpeed, OldValue);
}

void UPlayerAttributeSet::OnRep_RunMaxSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, RunMaxSpeed, OldValue);
}

void UPlayerAttributeSet::OnRep_RunMaxSpeedInterpSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, RunMaxSpeedInterpSpeed, OldValue);
}

// Not among the attributes eased in TickInterpolatedAttributes, and neither are the jump and
// friction values below: there is no smoothed copy to catch up.
void UPlayerAttributeSet::OnRep_RotationScale(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, RotationScale, OldValue);
}

void UPlayerAttributeSet::OnRep_JumpZVelocity(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, JumpZVelocity, OldValue);
}

void UPlayerAttributeSet::OnRep_JumpHeightScale(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, JumpHeightScale, OldValue);
}

void UPlayerAttributeSet::OnRep_GroundFriction(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, GroundFriction, OldValue);
}

void UPlayerAttributeSet::OnRep_FallingLateralFriction(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, FallingLateralFriction, OldValue);
}

// This moves only the target. SmoothedMovementScale follows in later calls of
// TickInterpolatedAttributes, so it can differ from the server's for a while.
void UPlayerAttributeSet::OnRep_MovementScale(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, MovementScale, OldValue);
}

void UPlayerAttributeSet::OnRep_MovementScaleInterpSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, MovementScaleInterpSpeed, OldValue);
}

void UPlayerAttributeSet::OnRep_AimScale(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, AimScale, OldValue);
}

void UPlayerAttributeSet::OnRep_AimScaleInterpSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, AimScaleInterpSpeed, OldValue);
}

void UPlayerAttributeSet::OnRep_GravityScale(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, GravityScale, OldValue);
}

void UPlayerAttributeSet::OnRep_GravityScaleInterpSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, GravityScaleInterpSpeed, OldValue);
}

void UPlayerAttributeSet::OnRep_TerminalVelocity(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, TerminalVelocity, OldValue);
}

// The attribute named in the macro has to be the one this handler is registered for, or the new
// value would be reported under another attribute.
void UPlayerAttributeSet::OnRep_TerminalVelocityInterpSpeed(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UPlayerAttributeSet, TerminalVelocityInterpSpeed, OldValue);
}
