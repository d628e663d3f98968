// The melee weapon's montages on its owner's mesh and the named notifies it reacts to.
#include "Game/Weapons/MeleeWeaponBase.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeAttack.h"

// Plays the current attack's montages on the owner's mesh and turns the named notifies inside them
// into melee state. Both play methods go through PlayMontage, which records the instance id of the
// new play. Stopping, jumping, the montage callbacks and the notify handlers all work from that
// id, so events from an older play are dropped. Paired begin and end notifies open and close the
// damage, combo, blade, trail and invulnerability windows.
bool AMeleeWeaponBase::PlayMoveMontage()
{
	return CurrentAttackData != nullptr && CurrentAttackData->Attack != nullptr && PlayMontage(CurrentAttackData->Attack->AnimMontageMove, false);
}

bool AMeleeWeaponBase::PlayAttackMontage()
{
	// Only the strike asks for the end delegate: its end finishes the melee, while the approach is
	// left through StartStrike.
	return CurrentAttackData != nullptr && CurrentAttackData->Attack != nullptr && PlayMontage(CurrentAttackData->Attack->AnimMontageAttack, true);
}

bool AMeleeWeaponBase::PlayMontage(UAnimMontage* Montage, bool bWithEndDelegate)
{
	UAnimInstance* Anim = GetOwnerAnimInstance();
	// Montage_Play returns the length, or 0 when nothing was started. A failure returns before any
	// member changes. CurrentAttackData is read unchecked here, so callers must test it first, as
	// both play methods do.
	if (Anim == nullptr || Montage == nullptr || Anim->Montage_Play(Montage, CurrentAttackData->Attack->AnimPlayRate) <= 0.f)
	{
		return false;
	}
	// Each play starts locked; its own interrupt and combo notifies lift these again.
	bExitAllowed = false;
	bComboWindowOpen = false;
	const FAnimMontageInstance* Instance = Anim->GetActiveInstanceForMontage(Montage);
	// With INDEX_NONE stored, IsNotifyValid rejects every notify.
	ActiveMontageInstanceId = Instance != nullptr ? Instance->GetInstanceID() : INDEX_NONE;
	// Each play's delegates carry its instance: a stopped one still blending out reports its end
	// after a newer play may have begun.
	FOnMontageBlendingOutStarted BlendingOut;
	BlendingOut.BindUObject(this, &AMeleeWeaponBase::OnMontageBlendingOut, ActiveMontageInstanceId);
	Anim->Montage_SetBlendingOutDelegate(BlendingOut, Montage);
	if (bWithEndDelegate)
	{
		FOnMontageEnded Ended;
		Ended.BindUObject(this, &AMeleeWeaponBase::OnMontageEnded, ActiveMontageInstanceId);
		Anim->Montage_SetEndDelegate(Ended, Montage);
	}
	ActiveMontage = Montage;
	return true;
}

void AMeleeWeaponBase::StopActiveMontage(float BlendOutDuration, bool bInterrupt, bool bClearMontageDelegates)
{
	UAnimInstance* Anim = GetOwnerAnimInstance();
	// The lookup goes by instance id, not by asset, because the same montage can have an old play
	// blending out beside a new one.
	FAnimMontageInstance* Instance = Anim != nullptr && ActiveMontageInstanceId >= 0 ? Anim->GetMontageInstanceForID(ActiveMontageInstanceId) : nullptr;
	if (Instance == nullptr || !Instance->IsActive() || Instance->Montage == nullptr)
	{
		return;
	}
	UAnimMontage* Montage = Instance->Montage;
	if (bClearMontageDelegates)
	{
		// Unbinding has to come before Montage_Stop, or the stop would reach OnMontageBlendingOut
		// as an interruption and cancel the melee. StartStrike relies on this when it swaps the
		// approach montage for the strike. Dropping the id also silences the notifies still left
		// in the stopped play.
		Instance->OnMontageBlendingOutStarted.Unbind();
		Instance->OnMontageEnded.Unbind();
		ActiveMontage = nullptr;
		ActiveMontageInstanceId = INDEX_NONE;
	}
	Anim->Montage_Stop(BlendOutDuration, Montage);
	MeleeStopMontageSignature.Broadcast(BlendOutDuration, bInterrupt);
}

void AMeleeWeaponBase::JumpActiveMontageToSection(FName SectionName)
{
	UAnimInstance* Anim = GetOwnerAnimInstance();
	FAnimMontageInstance* Instance = Anim != nullptr && ActiveMontageInstanceId >= 0 ? Anim->GetMontageInstanceForID(ActiveMontageInstanceId) : nullptr;
	if (Instance != nullptr && Instance->IsActive() && Instance->bPlaying)
	{
		// The second argument picks the section's end instead of its start, so a montage played
		// backwards still runs through the whole section.
		Instance->JumpToSectionName(SectionName, Instance->GetPlayRate() < 0.f);
	}
}

void AMeleeWeaponBase::OnMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted, int32 MontageInstanceId)
{
	if (MontageInstanceId != ActiveMontageInstanceId)
	{
		return;
	}
	// A blend-out that was not interrupted is left to OnMontageEnded. The bFinalizingMelee test
	// keeps a melee already being closed from being cancelled from within.
	if (bInterrupted && !bFinalizingMelee)
	{
		CancelMelee(DefaultCancelBlendOutDuration);
	}
}

void AMeleeWeaponBase::OnMontageEnded(UAnimMontage* Montage, bool bInterrupted, int32 MontageInstanceId)
{
	// An older play's end belongs to a melee already over: the current one and its montage stay.
	if (MontageInstanceId != ActiveMontageInstanceId)
	{
		return;
	}
	// With an attack pending the melee goes on, so the end of this montage must not close it.
	if (bIsInMelee && PendingAttack == nullptr && !bFinalizingMelee)
	{
		EndMelee(-1.f, false);
	}
	ActiveMontage = nullptr;
	ActiveMontageInstanceId = INDEX_NONE;
}

void AMeleeWeaponBase::RemoveAnimInstanceDelegates()
{
	if (UAnimInstance* Anim = GetOwnerAnimInstance())
	{
		Anim->OnPlayMontageNotifyBegin.RemoveDynamic(this, &AMeleeWeaponBase::OnNotifyBeginReceived);
		Anim->OnPlayMontageNotifyEnd.RemoveDynamic(this, &AMeleeWeaponBase::OnNotifyEndReceived);
	}
}

bool AMeleeWeaponBase::IsNotifyValid(FName NotifyName, const FBranchingPointNotifyPayload& Payload) const
{
	// The first test matters when no play is recorded: two ids of INDEX_NONE would otherwise count
	// as a match.
	return ActiveMontageInstanceId != INDEX_NONE && ActiveMontageInstanceId == Payload.MontageInstanceID;
}

void AMeleeWeaponBase::OnNotifyBeginReceived(FName NotifyName, const FBranchingPointNotifyPayload& Payload)
{
	// Beginning needs a running melee. The end handler asks for that only in its damage branch, so
	// the other windows can still close afterwards.
	if (!bIsInMelee || !IsNotifyValid(NotifyName, Payload))
	{
		return;
	}
	const UMeleeAttack* Attack = CurrentAttackData != nullptr ? CurrentAttackData->Attack : nullptr;
	if (NotifyName == DamageWindowNotifyName)
	{
		// Kept until the window closes, where it is the start of the final sweep.
		DamageWindowStartTime = Payload.NotifyEvent != nullptr ? Payload.NotifyEvent->GetTriggerTime() : 0.f;
		SetDamageWindowActive(true);
	}
	else if (NotifyName == AnimTimedGamePlayEffectsName)
	{
		if (Attack != nullptr && Attack->AnimationTimedGameplayEffects.Num() > 0)
		{
			AnimationTimedEffectsHandle = ApplyGameplayEffects(Attack->AnimationTimedGameplayEffects);
		}
	}
	else if (NotifyName == InterruptNotifyName)
	{
		// From this point the attack may be left early, and the effects held up to here are
		// removed together.
		bExitAllowed = true;
		ClearHandle(UntilInterruptEffectsHandle);
		ClearHandle(AttackEffectsHandle);
		ClearHandle(GravityOffEffectHandle);
		ClearHandle(ClearVelocityEffectHandle);
	}
	else if (NotifyName == ComboWindowNotifyName)
	{
		// Set before the check, so that the check already sees the window open.
		bComboWindowOpen = true;
		CheckForNextAttackInCombo();
	}
	else if (NotifyName == BladeWindowNotifyName)
	{
		MeleeBladeWindowDelegate.Broadcast(true);
	}
	else if (NotifyName == MeleeTrailWindowNotifyName)
	{
		MeleeTrailWindowDelegate.Broadcast(true);
	}
	else if (NotifyName == InvulnerabilityWindowNotifyName)
	{
		// Attacks of type DamageWindow get their invulnerability from SetDamageWindowActive
		// instead, so this notify does nothing for them.
		if (Attack != nullptr && Attack->InvulnerabilityType == EMeleeInvulnerabilityType::InvulnerabilityWindow)
		{
			SetInvulnerability(true);
		}
	}
	else if (NotifyName == AreaAttackNotifyName)
	{
		FVector Origin;
		if (Attack != nullptr && FindAreaAttackOrigin(*Attack, Origin))
		{
			AreaAttack(*CurrentAttackData, Origin);
		}
	}
	else if (NotifyName == GroundSlamNotifyName)
	{
		// Only an armed slam starts falling; a repeated notify leaves the state as it is.
		if (GroundSlamState == EMeleeGroundSlamState::Armed)
		{
			GroundSlamState = EMeleeGroundSlamState::Falling;
		}
	}
}

// False means there is no usable origin, and OutOrigin must then not be read.
bool AMeleeWeaponBase::FindAreaAttackOrigin(const UMeleeAttack& Attack, FVector& OutOrigin) const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player == nullptr)
	{
		return false;
	}
	switch (Attack.AreaAttackOrigin)
	{
	case EAreaAttackOrigin::OwnerLocation:
		OutOrigin = Player->GetActorLocation();
		return true;
	case EAreaAttackOrigin::OwnerFloor:
	{
		// The floor below the capsule: its half height and the gap the movement found under it.
		const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
		const UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
		const float Gap = Movement != nullptr && Movement->CurrentFloor.IsWalkableFloor() ? Movement->CurrentFloor.GetDistanceToFloor() : 0.f;
		// With the actor at height 200, a half height of 90 and a gap of 2, the origin lies at
		// 108. Without a walkable floor the gap counts as 0, which gives the capsule's bottom.
		OutOrigin = Player->GetActorLocation() - FVector(0.f, 0.f, (Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 0.f) + Gap);
		return true;
	}
	case EAreaAttackOrigin::WeaponCollisionShape:
		if (!DamageShapes.IsValidIndex(Attack.AreaAttackCollisionShapeIndex) || !IsValid(DamageShapes[Attack.AreaAttackCollisionShapeIndex]))
		{
			return false;
		}
		OutOrigin = DamageShapes[Attack.AreaAttackCollisionShapeIndex]->GetComponentLocation();
		return true;
	}
	return false;
}

void AMeleeWeaponBase::OnNotifyEndReceived(FName NotifyName, const FBranchingPointNotifyPayload& Payload)
{
	if (!IsNotifyValid(NotifyName, Payload))
	{
		return;
	}
	const UMeleeAttack* Attack = CurrentAttackData != nullptr ? CurrentAttackData->Attack : nullptr;
	if (NotifyName == DamageWindowNotifyName)
	{
		if (bIsInMelee)
		{
			// Without an event the window gets zero length at its start time.
			DamageWindowEndTime = Payload.NotifyEvent != nullptr ? Payload.NotifyEvent->GetEndTriggerTime() : DamageWindowStartTime;
			// A window shorter than a frame opened and closed before any sweep: swept in full now.
			if (!bSweepInProgress)
			{
				DoMeleeSweepTrace(DamageWindowStartTime, DamageWindowEndTime);
			}
			// Closed only after the sweep above, which therefore still runs with the window
			// active.
			SetDamageWindowActive(false);
		}
	}
	else if (NotifyName == AnimTimedGamePlayEffectsName)
	{
		ClearHandle(AnimationTimedEffectsHandle);
	}
	else if (NotifyName == ComboWindowNotifyName)
	{
		bComboWindowOpen = false;
	}
	else if (NotifyName == BladeWindowNotifyName)
	{
		MeleeBladeWindowDelegate.Broadcast(false);
	}
	else if (NotifyName == MeleeTrailWindowNotifyName)
	{
		MeleeTrailWindowDelegate.Broadcast(false);
	}
	else if (NotifyName == InvulnerabilityWindowNotifyName)
	{
		if (Attack != nullptr && Attack->InvulnerabilityType == EMeleeInvulnerabilityType::InvulnerabilityWindow)
		{
			SetInvulnerability(false);
		}
	}
}

void AMeleeWeaponBase::SetDamageWindowActive(bool bActive)
{
	// Repeated calls stop here, so listeners hear one broadcast per change.
	if (bActive == bDamageWindowActive)
	{
		return;
	}
	const UMeleeAttack* Attack = CurrentAttackData != nullptr ? CurrentAttackData->Attack : nullptr;
	if (Attack != nullptr && Attack->InvulnerabilityType == EMeleeInvulnerabilityType::DamageWindow)
	{
		SetInvulnerability(bActive);
	}
	MeleeDamageWindowDelegate.Broadcast(bActive);
	bDamageWindowActive = bActive;
}

void AMeleeWeaponBase::SetInvulnerability(bool bActive)
{
	// The health component receives a request only on a real change, so a second window opening on
	// top of the first does not enable twice.
	if (bActive == bInvulnerabilityActive)
	{
		return;
	}
	const ACorvainCharacter* Character = GetCachedOwnerCharacter();
	if (IsValid(Character))
	{
		UHealthComponent* Health = Character->GetHealthComponent();
		if (bActive)
		{
			Health->RequestInvulnerabilityEnable();
		}
		else
		{
			Health->RequestInvulnerabilityDisable();
		}
	}
	bInvulnerabilityActive = bActive;
}
