/*
 * Carries a melee from the button press to its end and counts down the timers in between.
 * RequestMeleeStart leads through StartMelee to StartNextAttack, which picks an attack and either
 * parks it in PendingAttack until the owner has turned or passes it through RequestDoMeleeAttack
 * to DoMeleeAttack. Tick then drives charge, turning, queued combo presses, early exits and
 * cooldown, and a combo step re-enters StartNextAttack. EndMelee or CancelMelee closes the melee,
 * with the real reset in FinalizeEndMelee and ResetAttackState. The steps share
 * CurrentAttackIndex, which is -1 before the first attack and raised only in DoMeleeAttack.
 */
#include "Game/Weapons/MeleeWeaponBase.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayTags.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeAttack.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Net/UnrealNetwork.h"

AMeleeWeaponBase::AMeleeWeaponBase()
	: AMeleeWeaponBase(FObjectInitializer::Get())
{
}

AMeleeWeaponBase::AMeleeWeaponBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	GunType = EGunType::Sword;
	WeaponCategory = EWeaponCategory::MeleeWeapon;
	// Cooldown, charge time, commitment and the combo timers are all counted in Tick, so none of
	// them would run out without it.
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
}

void AMeleeWeaponBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Only the upgrade data and the attack index replicate; timers, queued presses and charge
	// state are kept separately on each machine.
	DOREPLIFETIME(AMeleeWeaponBase, MeleeUpgradeData);
	DOREPLIFETIME(AMeleeWeaponBase, CurrentAttackIndex);
}

// ---- Owner

APlayerCharacter* AMeleeWeaponBase::ResolveOwnerPlayer()
{
	// Looks the owner up again only when the weak pointer is stale. The const queries below read
	// OwnerPlayer as it is, so without a resolved owner they fall back to false or to unmodified
	// values.
	if (!OwnerPlayer.IsValid())
	{
		OwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	}
	return OwnerPlayer.Get();
}

// False without an owner as well, so RequestMeleeStart then refuses and EndMelee broadcasts
// without resetting anything.
bool AMeleeWeaponBase::IsOwnerLocallyControlled() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	return Player != nullptr && Player->IsLocallyControlled();
}

bool AMeleeWeaponBase::IsOwnerOnGround() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	return Player != nullptr && Player->bIsGrounded;
}

bool AMeleeWeaponBase::IsOwnerDashing() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	return Player != nullptr && Player->CurrentPlayerStatus.bIsDashing;
}

bool AMeleeWeaponBase::IsOwnerMoving() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player == nullptr)
	{
		return false;
	}
	// Two measures of moving: the raw input length against the threshold (at the default 0.2 an
	// input of 0.3 counts, exactly 0.2 does not), or the movement state the owner is actually in.
	if (WeaponTweakables::MeleeUseInputTreshold.Get())
	{
		return Player->CurrentPlayerStatus.MovementInputWorldSpace.Size() > InputTresholdForMovingMelee;
	}
	return Player->GroundMovementType == EGroundMovementType::Running || Player->IsSprinting();
}

UAnimInstance* AMeleeWeaponBase::GetOwnerAnimInstance() const
{
	UAnimInstance* Anim = OwnerAnimInstance.Get();
	return IsValid(Anim) ? Anim : nullptr;
}

// ---- Queries

bool AMeleeWeaponBase::CanDoAttack() const
{
	// With the default limit of 1, the first air attack raises AirAttackCount to 1 and blocks the
	// next until FinalizeLanded zeroes it.
	return IsOwnerOnGround() || AirAttackCount < MaxAirAttacksPerFlight;
}

int32 AMeleeWeaponBase::GetMaxComboLength() const
{
	// The switch is tested first, so it beats the overdrive tag; the tag in turn replaces
	// MaxComboLength even where that is larger than 3. The result counts attacks, so the last
	// index of a combo is one less.
	if (WeaponTweakables::MeleeDisableCombos.Get())
	{
		return 1;
	}
	const APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player != nullptr && Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_MeleeOverdrive))
	{
		return 3;
	}
	return MaxComboLength;
}

float AMeleeWeaponBase::GetAdjustedCooldown() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player == nullptr)
	{
		return FMath::Max(CoolDown, 0.f);
	}
	float Additive = 0.f;
	float Multiplier = 1.f;
	// Additions are summed and factors multiplied separately, so the order of the modifiers does
	// not matter. A base of 1 s with one addition of -0.2 and one factor of 0.5 gives (1 - 0.2) x
	// 0.5 = 0.4 s.
	for (const UMetaModifierComponent* Modifier : Player->GetMetaModifiers())
	{
		if (IsValid(Modifier))
		{
			Additive += Modifier->MeleeCooldownAdditive;
			Multiplier *= Modifier->MeleeCooldownMultiplier;
		}
	}
	return FMath::Max((CoolDown + Additive) * Multiplier, 0.f);
}

float AMeleeWeaponBase::GetMetaModifierDamageMultiplier() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	float Multiplier = 1.f;
	for (const UMetaModifierComponent* Modifier : Player != nullptr ? Player->GetMetaModifiers() : TArray<UMetaModifierComponent*>())
	{
		// Unlike the reach factor below, a damage factor of 0 is kept and brings the whole product
		// to 0.
		Multiplier *= IsValid(Modifier) ? Modifier->MeleeDamageMultiplier : 1.f;
	}
	return Multiplier;
}

float AMeleeWeaponBase::GetMeleeReachMultiplier() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	float Multiplier = 1.f;
	for (const UMetaModifierComponent* Modifier : Player != nullptr ? Player->GetMetaModifiers() : TArray<UMetaModifierComponent*>())
	{
		// Factors of 0 or less are skipped because StartMelee uses the product as the mesh scale,
		// which would otherwise collapse or mirror the blade.
		if (IsValid(Modifier) && Modifier->MeleeReachMultiplier > 0.f)
		{
			Multiplier *= Modifier->MeleeReachMultiplier;
		}
	}
	return Multiplier;
}

float AMeleeWeaponBase::GetClipDisplayPercentage_Implementation() const
{
	const float Cooldown = GetAdjustedCooldown();
	// Full is 1. With 0.5 s left of 2 s the ratio is 0.25 and the display 0.75. Without a cooldown
	// the ratio is -1, which reads as full. The cap at 1 covers a cooldown shortened while it
	// runs: 1.5 s left of what is now 1 s shows 0, not -0.5.
	const float Ratio = Cooldown > 0.f ? CoolDownRemaining / Cooldown : -1.f;
	return Ratio >= 0.f ? 1.f - FMath::Min(Ratio, 1.f) : 1.f;
}

// Being in the air outranks moving, and a dash counts as moving. The result always points at one
// of this weapon's own set members, so callers need no null check, but a set may still be disabled
// or empty.
FMeleeAttackSet* AMeleeWeaponBase::ChooseAttackSet(bool bAllowShort)
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	const bool bAdrenaline = Player != nullptr && Player->AdrenalineComponent->GetAdrenalineLevel() >= 3;
	if (!IsOwnerOnGround())
	{
		return bAdrenaline ? &AdrenalineAttackSetAir : &AttackSetAir;
	}
	if (IsOwnerDashing() || IsOwnerMoving())
	{
		if (!bAdrenaline)
		{
			return &AttackSetMoving;
		}
		// The short set is used only if it is enabled and has attacks; otherwise the normal moving
		// set steps in, so the short one can be left unconfigured.
		const bool bShort = bAllowShort && WeaponTweakables::MeleeUseAdrenalineMovingShort.Get() && AdrenalineAttackSetMovingShort.bEnabled
			&& AdrenalineAttackSetMovingShort.AttackData.Num() > 0;
		return bShort ? &AdrenalineAttackSetMovingShort : &AdrenalineAttackSetMoving;
	}
	return bAdrenaline ? &AdrenalineAttackSetIdle : &AttackSetIdle;
}

// ---- Requests

bool AMeleeWeaponBase::RequestMeleeStart(int32 AbilityLevel)
{
	if (!IsOwnerLocallyControlled())
	{
		return false;
	}
	// Sent ahead of the local start so that the other peers hear of the melee before any attack
	// that StartMelee multicasts. Called on a client, a multicast runs only on that client, where
	// the remote-only flag skips it.
	MulticastStartMelee(AbilityLevel, true);
	StartMelee(AbilityLevel);
	return true;
}

void AMeleeWeaponBase::OnComboButtonPressed()
{
	// Noted even when the press is not queued: TickEarlyExit may end the melee because of it.
	// DoMeleeAttack clears it again.
	bComboButtonPressed = true;
	if (!bIsInMelee)
	{
		return;
	}
	if ((CurrentAttackData != nullptr && CurrentAttackData->bDisableFurtherComboAttacks) || (PendingAttack != nullptr && PendingAttack->bDisableFurtherComboAttacks))
	{
		return;
	}
	// A pending attack has not raised CurrentAttackIndex yet, so it is counted here. With a combo
	// length of 3 and the first attack running (index 0), 0 and then 1 are below 2, so two presses
	// queue; the third finds 2 and is dropped.
	const int32 Pending = PendingAttack != nullptr ? 1 : 0;
	if (CurrentAttackIndex + QueuedComboPresses + Pending < GetMaxComboLength() - 1)
	{
		++QueuedComboPresses;
		// Each accepted press restarts the one shared timer; when it runs out, TickMelee drops all
		// queued presses together.
		ComboQueueTimer = ComboInputQueueTime;
		CheckForNextAttackInCombo();
	}
}

void AMeleeWeaponBase::OnMeleeButtonReleased()
{
	bMeleeButtonHeld = false;
	if (bCharging)
	{
		bCharging = false;
		// The charged montage is already playing, so a ready charge only jumps to its attack
		// section and no new attack is started.
		if (bChargeReady)
		{
			JumpActiveMontageToSection(AttackSectionName);
		}
		else if (CurrentAttackSet != nullptr && CurrentAttackSet->AttackData.Num() > 0)
		{
			// Released too early: the plain first attack replaces the charged one.
			CurrentAttackIndex = -1;
			RequestDoMeleeAttack(CurrentAttackSet->AttackData[0]);
		}
	}
	bChargeReady = false;
}

void AMeleeWeaponBase::CancelMelee(float BlendOutDuration)
{
	if (bIsInMelee)
	{
		MeleeCancelSignature.Broadcast();
		EndMelee(BlendOutDuration, true);
	}
	else if (ActiveMontage != nullptr && ActiveMontageInstanceId != INDEX_NONE)
	{
		StopActiveMontage(InterruptMontageBlendOutDuration, true, false);
	}
}

void AMeleeWeaponBase::EndMelee(float BlendOutDuration, bool bInterruptMontage)
{
	// Set only for the length of this call, so a listener of MeleeEndDelegate can tell through
	// IsEndingMelee that the melee state it reads is about to be reset.
	TGuardValue<bool> Ending(bEndingMelee, true);
	MeleeEndDelegate.Broadcast(this);
	if (IsOwnerLocallyControlled())
	{
		MulticastEndMelee(true, BlendOutDuration, bInterruptMontage);
		FinalizeEndMelee(BlendOutDuration, bInterruptMontage);
	}
}

// ---- The melee

void AMeleeWeaponBase::StartMelee(int32 AbilityLevel)
{
	bMeleeStartToggle = !bMeleeStartToggle;
	MeleeAbilityLevel = AbilityLevel;
	bMeleeButtonHeld = true;
	// Set along with the cleared counters before StartNextAttack, which depends on the index of -1
	// to pick a first attack rather than a combo step.
	bIsInMelee = true;
	CurrentAttackIndex = -1;
	AttacksThisMelee = 0;
	QueuedComboPresses = 0;
	ComboQueueTimer = 0.f;
	FastComboTimer = 0.f;
	bFastComboTimerActive = false;
	if (bAutomaticVisibility)
	{
		SetVisibility(true);
	}
	GunMesh->SetRelativeScale3D(FVector(GetMeleeReachMultiplier()));
	StartNextAttack();
	if (APlayerCharacter* Player = OwnerPlayer.Get())
	{
		Player->TryAltFireToggleExit.Broadcast();
	}
	MeleeBeginDelegate.Broadcast(this);
}

void AMeleeWeaponBase::StartNextAttack()
{
	FMeleeAttackSet* Set = nullptr;
	const FMeleeAttackData* Attack = nullptr;
	if (CurrentAttackIndex < 0)
	{
		Set = ChooseAttackSet(true);
		if (!Set->bEnabled || Set->AttackData.Num() == 0)
		{
			return;
		}
		// A charged opening needs ability level 2 and a set that provides one. bCharging then
		// holds TickMelee in TickCharge until the release or the maximum charge time.
		if (MeleeAbilityLevel >= 2 && Set->ChargedAttackEnabled && Set->ChargedAttack.Attack != nullptr)
		{
			Attack = &Set->ChargedAttack;
			bCharging = true;
		}
		else
		{
			Attack = &Set->AttackData[0];
		}
	}
	else
	{
		if (CurrentAttackIndex >= GetMaxComboLength())
		{
			return;
		}
		// The set is chosen afresh for every step, so a combo begun while running can continue in
		// the idle set. Only the index carries over: after attack 0 comes entry 1 of whichever set
		// fits now.
		Set = ChooseAttackSet(false);
		Attack = Set->bEnabled && Set->AttackData.IsValidIndex(CurrentAttackIndex + 1) ? &Set->AttackData[CurrentAttackIndex + 1] : nullptr;
	}
	CurrentAttackSet = Set;
	bAttackStartedInAir = !IsOwnerOnGround();
	// The search covers the blade's reach plus the approach: a reach of 150 and a move of 400
	// accept targets up to 550 away.
	SetAttackTarget(CheckForAttackTargets(!bAttackStartedInAir, Set->AttackReach + Set->MoveMaxDistance, Set->TargetingMaxAngleHorizontal, Set->TargetingAngleWeight,
		Set->TargetingDistanceWeight));
	// The handles are overwritten below, so the previous attack's effects must be removed first or
	// nothing could clear them later.
	ClearHandle(UntilInterruptEffectsHandle);
	ClearHandle(ClearVelocityEffectHandle);
	// A copy, so that the dash and jump blocks added below do not pile up in the weapon's setting
	// with every attack.
	TArray<TSubclassOf<UGameplayEffect>> UntilInterrupt = UntilInterruptGameplayEffects;
	if (!WeaponTweakables::MeleeAllowDashing.Get() && DashOffGameplayEffect != nullptr)
	{
		UntilInterrupt.Add(DashOffGameplayEffect);
	}
	if (!WeaponTweakables::MeleeAllowJumping.Get() && JumpOffGameplayEffect != nullptr)
	{
		UntilInterrupt.Add(JumpOffGameplayEffect);
	}
	UntilInterruptEffectsHandle = ApplyGameplayEffects(UntilInterrupt);
	if (bHasTarget && Set->ClearVelocityWhenMovingToTarget && ClearVelocityGameplayEffect != nullptr)
	{
		ClearVelocityEffectHandle = ApplyGameplayEffects({ClearVelocityGameplayEffect});
	}
	if (WeaponTweakables::MeleeFallingLateralFrictionFromAirDash.Get() && bAttackStartedInAir && IsOwnerDashing())
	{
		SetFallingLateralFrictionFromDashActive(true);
	}
	// The effects start here but their time starts in DoMeleeAttack, so they also cover the turn
	// towards the target while an attack is pending.
	if (WeaponTweakables::MeleeCommitmentActive.Get() && WeaponTweakables::MeleeCommitmentDuration.Get() > 0.f)
	{
		ClearHandle(CommitmentEffectsHandle);
		CommitmentEffectsHandle = ApplyGameplayEffects(CommitmentGameplayEffects);
	}
	// TickOrientation starts the parked attack once the owner faces the target. A charge must not
	// be parked: TickMelee returns before TickOrientation while bCharging is set, so the attack
	// would never begin.
	if (Set->bWaitForOrientationBeforeAttack && bHasTarget && !bCharging)
	{
		PendingAttack = Attack;
	}
	else if (Attack != nullptr)
	{
		RequestDoMeleeAttack(*Attack);
	}
}

void AMeleeWeaponBase::StartNextAttackInCombo()
{
	--QueuedComboPresses;
	bFastComboTimerActive = false;
	FastComboTimer = 0.f;
	// One press carries one attack at most: the one being used has been taken off above, and the
	// rest are forgotten.
	if (WeaponTweakables::MeleeLimitComboQueueToOne.Get())
	{
		QueuedComboPresses = 0;
		ComboQueueTimer = 0.f;
	}
	StartNextAttack();
}

void AMeleeWeaponBase::CheckForNextAttackInCombo()
{
	// The lower bound keeps a queued press waiting while the first attack is still pending and the
	// index is -1.
	if (bComboWindowOpen && QueuedComboPresses > 0 && CurrentAttackIndex >= 0 && CurrentAttackIndex < GetMaxComboLength())
	{
		StartNextAttackInCombo();
	}
}

void AMeleeWeaponBase::RequestDoMeleeAttack(const FMeleeAttackData& AttackData)
{
	// A copy: the reference may point into the set the multicast or the attack replaces.
	const FMeleeAttackData Attack = AttackData;
	// Only a host playing its own character announces the attack from here; on other machines this
	// call just runs it locally.
	if (HasAuthority() && IsOwnerLocallyControlled())
	{
		MulticastDoMeleeAttack(true, Attack);
	}
	DoMeleeAttack(Attack);
}

void AMeleeWeaponBase::DoMeleeAttack(const FMeleeAttackData& AttackData)
{
	APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player == nullptr || !OwnerMesh.IsValid())
	{
		return;
	}
	MeleeTrailWindowDelegate.Broadcast(false);
	// The last attack's stops run out by themselves.
	HitStopRecords.Reset();
	ClearHandle(AttackEffectsHandle);
	ClearHandle(AnimationTimedEffectsHandle);
	ClearHandle(GravityOffEffectHandle);
	// The window is closed while the old attack's data is still current, before the copy below
	// replaces it.
	SetDamageWindowActive(false);
	StopActiveMontage(PreviousAttackBlendOutTime, false, true);
	++CurrentAttackIndex;
	++AttackSerial;
	++AttacksThisMelee;
	// The pointer must aim at the member copy, as the argument may be a local of
	// RequestDoMeleeAttack that is gone when the call returns.
	CurrentAttackCopy = AttackData;
	CurrentAttackData = &CurrentAttackCopy;
	// Together with bSweepInProgress this starts the hits afresh, so an actor struck by the last
	// attack can be struck again by this one.
	DamagedActors.Reset();
	bSweepInProgress = false;
	bComboButtonPressed = false;
	bStrikeUsesMovementCurve = AttackData.Attack == nullptr || AttackData.Attack->bUseMovementCurve;
	if (bAttackStartedInAir)
	{
		// AddUnique because a combo in the air, or the ground slam below, would otherwise bind the
		// same handler twice.
		Player->OnPlayerLanded.AddUniqueDynamic(this, &AMeleeWeaponBase::PlayerLanded);
		++AirAttackCount;
	}
	bMovingToTarget = true;
	bStrikeMoving = false;
	bFirstMoveFrame = true;
	LastMoveDelta = FVector::ZeroVector;
	LastMoveVelocity = FVector::ZeroVector;
	if (!PlayMoveMontage())
	{
		// Without a move montage the attack cannot run. The negative blend-out makes
		// FinalizeEndMelee leave the animation alone.
		EndMelee(-1.f, false);
		return;
	}
	const UMeleeAttack* Attack = CurrentAttackData->Attack;
	if (Attack != nullptr)
	{
		SpawnMeleeEffect(Attack->AttackStartEffect, GetActorTransform());
	}
	if (Attack != nullptr && Attack->GameplayEffects.Num() > 0)
	{
		AttackEffectsHandle = ApplyGameplayEffects(Attack->GameplayEffects);
	}
	if (Attack != nullptr && Attack->bIsGroundSlam)
	{
		// The slam's landing replaces the owner's own and comes back through its landing event like
		// an air attack's.
		Player->LandedOverrideDelegate.AddUniqueDynamic(this, &AMeleeWeaponBase::PlayerLandedOverride);
		Player->OnPlayerLanded.AddUniqueDynamic(this, &AMeleeWeaponBase::PlayerLanded);
		GroundSlamState = EMeleeGroundSlamState::Armed;
		if (GroundSlamGameplayEffect != nullptr)
		{
			GroundSlamEffectHandle = ApplyGameplayEffects({GroundSlamGameplayEffect});
		}
	}
	if (WeaponTweakables::MeleeCommitmentActive.Get() && WeaponTweakables::MeleeCommitmentDuration.Get() > 0.f)
	{
		CommitmentTimeRemaining = WeaponTweakables::MeleeCommitmentDuration.Get();
	}
	const float Cooldown = GetAdjustedCooldown();
	// With an adjusted cooldown of 0 no reload is reported and CoolDownRemaining is left as it
	// was.
	if (Cooldown > 0.f)
	{
		CoolDownRemaining = Cooldown;
		NotifyReloadStarted(0.f);
	}
}

void AMeleeWeaponBase::FinalizeEndMelee(float BlendOutDuration, bool bInterruptMontage)
{
	// Must be set before the montage is stopped below, as that stop is reported at once.
	TGuardValue<bool> Finalizing(bFinalizingMelee, true);
	HitStopRecords.Reset();
	if (BlendOutDuration >= 0.f)
	{
		StopActiveMontage(BlendOutDuration, bInterruptMontage, false);
	}
	if (bAutomaticVisibility)
	{
		SetVisibility(false);
	}
	if (bDamageWindowActive)
	{
		SetDamageWindowActive(false);
	}
	SetInvulnerability(false);
	// All the weapon's effect handles are cleared here; a new one has to join this list or its
	// effect outlives the melee.
	ClearHandle(FallingLateralFrictionEffectHandle);
	ClearHandle(AttackEffectsHandle);
	ClearHandle(AnimationTimedEffectsHandle);
	ClearHandle(UntilInterruptEffectsHandle);
	ClearHandle(GroundSlamEffectHandle);
	ClearHandle(GravityOffEffectHandle);
	ClearHandle(ClearVelocityEffectHandle);
	ClearHandle(CommitmentEffectsHandle);
	if (APlayerCharacter* Player = OwnerPlayer.Get())
	{
		// Only the override is unbound. OnPlayerLanded stays bound so that a landing after the
		// melee's end still reaches FinalizeLanded and frees the air attacks.
		Player->LandedOverrideDelegate.RemoveDynamic(this, &AMeleeWeaponBase::PlayerLandedOverride);
	}
	bSweepInProgress = false;
	ResetAttackState();
}

void AMeleeWeaponBase::ResetAttackState()
{
	bHasTarget = false;
	bMoveWithoutTarget = false;
	bMovingToTarget = false;
	bStrikeMoving = false;
	bFirstMoveFrame = false;
	MoveTimeRemaining = 0.f;
	bIsInMelee = false;
	bAttackStartedInAir = false;
	bCharging = false;
	ChargeTime = 0.f;
	bChargeReady = false;
	bMeleeButtonHeld = false;
	CurrentAttackIndex = -1;
	CurrentAttackData = nullptr;
	PendingAttack = nullptr;
	QueuedComboPresses = 0;
	ComboQueueTimer = 0.f;
	CommitmentTimeRemaining = 0.f;
	bRotatingToTarget = false;
	TargetRotation = FRotator::ZeroRotator;
	GroundSlamState = EMeleeGroundSlamState::None;
}

void AMeleeWeaponBase::PlayerLanded(const FHitResult& LandedHit, FVector Velocity, bool bHardLand)
{
	// The machine that noticed the landing finalizes directly below; the multicast serves the
	// peers that neither host nor control the owner.
	MulticastLanded(LandedHit.ImpactPoint);
	FinalizeLanded(LandedHit.ImpactPoint);
}

void AMeleeWeaponBase::PlayerLandedOverride(const FHitResult& Hit)
{
	if (APlayerCharacter* Player = OwnerPlayer.Get())
	{
		const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
		// Passing the landing on through OnPlayerLanded brings it back to PlayerLanded, which
		// DoMeleeAttack bound for the slam.
		Player->OnPlayerLanded.Broadcast(Hit, Movement != nullptr ? Movement->Velocity : FVector::ZeroVector, false);
	}
}

void AMeleeWeaponBase::MulticastLanded_Implementation(FVector ImpactPoint)
{
	if (!HasAuthority() && !IsOwnerLocallyControlled())
	{
		FinalizeLanded(ImpactPoint);
	}
}

void AMeleeWeaponBase::FinalizeLanded(const FVector& ImpactPoint)
{
	if (APlayerCharacter* Player = OwnerPlayer.Get())
	{
		// Unbound first, so one attack's binding answers a single landing; the next air attack or
		// slam binds again.
		Player->OnPlayerLanded.RemoveDynamic(this, &AMeleeWeaponBase::PlayerLanded);
	}
	ClearHandle(FallingLateralFrictionEffectHandle);
	const UMeleeAttack* Attack = CurrentAttackData != nullptr ? CurrentAttackData->Attack : nullptr;
	if (GroundSlamState == EMeleeGroundSlamState::Armed)
	{
		// Landed before the slam's notify: the slam is off.
		CancelMelee(Attack != nullptr ? Attack->GroundSlamCancelBlendOutDuration : DefaultCancelBlendOutDuration);
	}
	else if (GroundSlamState == EMeleeGroundSlamState::Falling)
	{
		// The state moves on before the montage jump and the area attack, so a further landing
		// cannot deal the slam twice.
		GroundSlamState = EMeleeGroundSlamState::Landed;
		if (GetOwnerAnimInstance() != nullptr && ActiveMontage != nullptr)
		{
			JumpActiveMontageToSection(HitSectionName);
		}
		if (CurrentAttackData != nullptr)
		{
			AreaAttack(*CurrentAttackData, ImpactPoint);
		}
	}
	else if (bCharging)
	{
		CancelMelee(DefaultCancelBlendOutDuration);
	}
	else if (bAttackStartedInAir && bCancelAirAttackOnLand)
	{
		CancelMelee(AirAttackCancelBlendOutDuration);
	}
	AirAttackCount = 0;
	// From here the attack counts as a ground attack: TickEarlyExit may now end it if the owner
	// leaves the ground again.
	bAttackStartedInAir = false;
}

// ---- Tick

void AMeleeWeaponBase::Tick(float DeltaSeconds)
{
	TickCooldown(DeltaSeconds);
	if (bIsInMelee)
	{
		// A false result also skips Super::Tick for this frame.
		if (!TickMelee(DeltaSeconds))
		{
			return;
		}
	}
	else if (ActiveMontage != nullptr && ActiveMontageInstanceId != INDEX_NONE)
	{
		const APlayerCharacter* Player = OwnerPlayer.Get();
		const FCurrentPlayerStatus* Status = Player != nullptr ? &Player->CurrentPlayerStatus : nullptr;
		// These states stop a leftover montage whatever the bInterruptBy settings say; those apply
		// only during a melee.
		if (Status == nullptr || Status->bIsAiming || Status->bIsDashing || Status->bIsLedgeVaulting || Status->bIsHookShotting || Status->bIsScanning)
		{
			StopActiveMontage(InterruptMontageBlendOutDuration, true, false);
		}
	}
	Super::Tick(DeltaSeconds);
}

bool AMeleeWeaponBase::TickMelee(float DeltaSeconds)
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player == nullptr || (bCancelGroundAttackIfFall && !bAttackStartedInAir && !IsOwnerOnGround()))
	{
		CancelMelee(DefaultCancelBlendOutDuration);
		return false;
	}
	if (CommitmentTimeRemaining > 0.f)
	{
		CommitmentTimeRemaining -= DeltaSeconds;
		if (CommitmentTimeRemaining <= 0.f)
		{
			CommitmentTimeRemaining = 0.f;
			// The effects go first, so listeners that check for a queued ability find the
			// commitment already lifted.
			ClearHandle(CommitmentEffectsHandle);
			MeleeCheckAbilityQueueDelegate.Broadcast(this);
		}
	}
	if (TickEarlyExit())
	{
		return false;
	}
	if (bCharging)
	{
		TickCharge(DeltaSeconds);
		return false;
	}
	TickOrientation(DeltaSeconds);
	TickFastCombo(DeltaSeconds);
	if (WeaponTweakables::MeleeUseComboQueueTimer.Get() && QueuedComboPresses > 0 && ComboQueueTimer > 0.f)
	{
		ComboQueueTimer -= DeltaSeconds;
		if (ComboQueueTimer <= 0.f)
		{
			ComboQueueTimer = 0.f;
			QueuedComboPresses = 0;
		}
	}
	return true;
}

bool AMeleeWeaponBase::TickEarlyExit()
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	// Queued presses hold off an exit: the combo goes on even if the player is already steering
	// away.
	if (CurrentAttackData == nullptr || !bExitAllowed || QueuedComboPresses != 0 || Player == nullptr)
	{
		return false;
	}
	const UMeleeAttack* Attack = CurrentAttackData->Attack;
	const FCurrentPlayerStatus& Status = Player->CurrentPlayerStatus;
	// A threshold of 0 or less switches this exit off. With 0.5, an input of 0.6 in the horizontal
	// plane ends the attack.
	const bool bByInput = Attack != nullptr && Attack->InputBlendOutThreshold > 0.f && Status.MovementInputWorldSpace.Size2D() >= Attack->InputBlendOutThreshold;
	const bool bByAction = (bInterruptByAim && Status.bIsAiming) || (bInterruptByDash && Status.bIsDashing) || (bInterruptByVaulting && Status.bIsLedgeVaulting)
		|| (bInterruptByHookShot && Status.bIsHookShotting) || (bInterruptByScanning && Status.bIsScanning) || (bInterruptByComboButton && bComboButtonPressed)
		|| (!bAttackStartedInAir && !Status.bIsGrounded);
	if (!bByInput && !bByAction)
	{
		return false;
	}
	if (Attack != nullptr)
	{
		ApplyBlendOutMovement(*Attack);
	}
	// bByInput implies a valid Attack, so the access is sound. If input and action coincide, the
	// attack's own blend-out time wins.
	EndMelee(bByInput ? Attack->InputBlendOutTime : InterruptMontageBlendOutDuration, false);
	return true;
}

void AMeleeWeaponBase::ApplyBlendOutMovement(const UMeleeAttack& Attack)
{
	if (Attack.InputBlendOutMovementType == EBlendOutMovementType::UseMovementCurve)
	{
		return;
	}
	bStrikeMoving = false;
	APlayerCharacter* Player = OwnerPlayer.Get();
	UCharacterMovementComponent* Movement = Player != nullptr ? Player->GetCharacterMovement() : nullptr;
	if (Attack.InputBlendOutMovementType == EBlendOutMovementType::SetEndVelocity && Movement != nullptr)
	{
		Movement->Velocity = LastMoveVelocity;
	}
}

void AMeleeWeaponBase::SetFallingLateralFrictionFromDashActive(bool bActive)
{
	if (!bActive)
	{
		ClearHandle(FallingLateralFrictionEffectHandle);
		return;
	}
	if (OwnerPlayer.IsValid() && FallingLateralFrictionGameplayEffect != nullptr
		&& !UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(FallingLateralFrictionEffectHandle))
	{
		FallingLateralFrictionEffectHandle = ApplyGameplayEffects({FallingLateralFrictionGameplayEffect});
	}
}

void AMeleeWeaponBase::TickCharge(float DeltaSeconds)
{
	if (bMeleeButtonHeld)
	{
		ChargeTime += DeltaSeconds;
	}
	// Other machines only count the time; readiness and the automatic release are decided where
	// the owner is controlled.
	if (CurrentAttackSet == nullptr || !IsOwnerLocallyControlled())
	{
		return;
	}
	if (!bChargeReady && ChargeTime >= CurrentAttackSet->ChargeMinTime)
	{
		bChargeReady = true;
		BlueprintChargeReady();
	}
	// A negative maximum lets the charge be held without limit. With a minimum of 0.3 and a
	// maximum of 1, the charge is ready at 0.3 s and strikes by itself at 1 s. The cleared flags
	// make the later real release change nothing in the running attack.
	if (CurrentAttackSet->ChargeMaxTime >= 0.f && ChargeTime >= CurrentAttackSet->ChargeMaxTime)
	{
		ChargeTime = 0.f;
		bCharging = false;
		bMeleeButtonHeld = false;
		JumpActiveMontageToSection(AttackSectionName);
	}
}

void AMeleeWeaponBase::TickOrientation(float DeltaSeconds)
{
	APlayerCharacter* Player = OwnerPlayer.Get();
	if (!bRotatingToTarget || Player == nullptr || CurrentAttackSet == nullptr)
	{
		return;
	}
	const float Speed = CurrentAttackSet->OrientationRotationSpeed;
	const FRotator Current = Player->GetActorRotation();
	// A speed of 0 or less turns the owner in a single tick, so a pending attack starts at once.
	const FRotator NewRotation = Speed > 0.f ? FMath::RInterpConstantTo(Current, TargetRotation, DeltaSeconds, Speed) : TargetRotation;
	Player->SetActorRotation(NewRotation);
	// Normalizing handles the wrap: yaws of 359.5 and 0.2 differ by 359.3, which becomes -0.7 and
	// passes the 1 degree limit.
	if (PendingAttack != nullptr && FMath::Abs(FRotator::NormalizeAxis(NewRotation.Yaw - TargetRotation.Yaw)) <= 1.f)
	{
		const FMeleeAttackData* Attack = PendingAttack;
		// Cleared before the request, so the next tick cannot start the same attack again.
		PendingAttack = nullptr;
		RequestDoMeleeAttack(*Attack);
	}
}

void AMeleeWeaponBase::TickFastCombo(float DeltaSeconds)
{
	if (!WeaponTweakables::MeleeAllowFastComboAfterHit.Get() || !bFastComboTimerActive)
	{
		return;
	}
	FastComboTimer -= DeltaSeconds;
	if (FastComboTimer > 0.f)
	{
		return;
	}
	// The flag stays: every later tick opens the window again until the next attack starts.
	FastComboTimer = 0.f;
	bComboWindowOpen = true;
	if (QueuedComboPresses > 0 && CurrentAttackIndex >= 0 && CurrentAttackIndex < GetMaxComboLength())
	{
		// The next attack starts at full speed.
		PopHitStops();
		StartNextAttackInCombo();
	}
}

void AMeleeWeaponBase::TickCooldown(float DeltaSeconds)
{
	if (CoolDownRemaining <= 0.f)
	{
		return;
	}
	CoolDownRemaining -= DeltaSeconds;
	NotifyClipStatusChanged();
	if (CoolDownRemaining <= 0.f)
	{
		// Clamped before the events, so listeners already see IsOnCooldown return false and may
		// start a new melee from them.
		CoolDownRemaining = 0.f;
		NotifyReloadDone();
		MeleeCooldownEndDelegate.Broadcast(this);
		MeleeEndDelegate.Broadcast(this);
	}
}
