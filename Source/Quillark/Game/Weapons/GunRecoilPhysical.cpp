/*
 * Moves the owner's view by a velocity that each shot sets and each tick wears down. OnShotFired
 * picks the kick and wakes the tick. The tick applies velocity times frame time to the controller
 * and sums it in AppliedRecoil, then lets Decelerate push the vertical velocity through zero, so
 * that the view sinks back. Once firing has stopped and the view reaches RecoveryLimit,
 * ClearRecoil ends the burst.
 */
#include "Game/Weapons/GunRecoilPhysical.h"

#include "Game/Components/AltFireComponent.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunTweakableRef.h"
#include "Game/Weapons/PlayerWeapon.h"

UGunRecoilPhysical::UGunRecoilPhysical()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UGunRecoilPhysical::BeginPlay()
{
	Super::BeginPlay();
	if (IsValid(OwnerWeapon))
	{
		OwnerWeapon->OnShotFired.AddUniqueDynamic(this, &UGunRecoilPhysical::OnShotFired);
	}
	CacheOwnerCharacter();
}

void UGunRecoilPhysical::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (OwnerWeapon != nullptr)
	{
		OwnerWeapon->OnShotFired.RemoveDynamic(this, &UGunRecoilPhysical::OnShotFired);
	}
	Super::EndPlay(EndPlayReason);
}

void UGunRecoilPhysical::CacheOwnerCharacter()
{
	OwnerCharacter = IsValid(OwnerWeapon) ? Cast<APlayerCharacter>(OwnerWeapon->CachedOwnerCharacter) : nullptr;
}

// Leaves RecoveryLimit alone; OnShotFired resets it when the next burst begins.
void UGunRecoilPhysical::ClearRecoil()
{
	bRecoilActive = false;
	ShotIndex = 0;
	AppliedRecoil = FVector2D::ZeroVector;
	RecoilVelocity = FVector2D::ZeroVector;
	Resistance = FVector2D::ZeroVector;
	bShotThisFrame = false;
}

FVector2D UGunRecoilPhysical::DrawKick() const
{
	if (bUseRecoilPattern && !RecoilPattern.IsEmpty())
	{
		// The pattern repeats in long bursts: with three entries, ShotIndex 4 takes entry 1.
		return RecoilPattern[ShotIndex % RecoilPattern.Num()];
	}
	const float Horizontal = FixedHorizontalRecoilRange.X + FMath::Rand() / 32767.f * (FixedHorizontalRecoilRange.Y - FixedHorizontalRecoilRange.X);
	return FVector2D(Horizontal, FixedVerticalRecoil);
}

void UGunRecoilPhysical::OnShotFired(AGunBase* Gun)
{
	if (!GunTweakables::RecoilPhysicalActive.Get() || !IsValid(Gun))
	{
		return;
	}
	if (!bRecoilActive)
	{
		ShotIndex = 0;
		RecoveryLimit = 0.f;
		bRecoilActive = true;
	}
	// The tick turns itself off when the weapon has no character, so a shot has to turn it on
	// again.
	SetComponentTickEnabled(true);
	FVector2D Kick = DrawKick();
	if (const APlayerCharacter* Player = OwnerCharacter.Get())
	{
		const UAltFireComponent* AltFire = Player->GetAltFireComponent();
		ensureMsgf(AltFire != nullptr, TEXT("The player %s has no alternate fire component, which its constructor makes"), *Player->GetName());
		if (AltFire != nullptr && AltFire->IsAltFireModeActive() && AltFire->IsOnCooldown())
		{
			// The alternate fire kick replaces the drawn one entirely, and the focus aim factor is
			// not applied to it.
			Kick = AltFire->GetCurrentSettings().RecoilOverride;
		}
		else if (IsValid(Player->FocusAimComponent) && Player->FocusAimComponent->IsFocusAiming())
		{
			Kick *= FocusAimMultiplier;
		}
	}
	RecoilVelocity = GunTweakables::RecoilPhysicalAdditive.Get() ? RecoilVelocity + Kick : Kick;
	++ShotIndex;
	// Each shot restarts the resistance from zero, so the new kick is not braked by what the last
	// one built up.
	Resistance = FVector2D::ZeroVector;
	bShotThisFrame = true;
}

void UGunRecoilPhysical::ApplyTweakableOverrides()
{
	if (!GunTweakables::RecoilPhysicalOverrideEnabled.Get())
	{
		return;
	}
	FixedVerticalRecoil = GunTweakables::RecoilPhysicalOverrideFixedVerticalRecoil.Get();
	FixedHorizontalRecoilRange = GunTweakables::RecoilPhysicalOverrideFixedHorizontalRecoilRange.Get();
	ResistanceStrengthAcceleration = GunTweakables::RecoilPhysicalOverrideResistanceStrengthAcceleration.Get();
	ResistanceStrengthAccelerationNoShoot = GunTweakables::RecoilPhysicalOverrideResistanceStrengthAccelerationNoShoot.Get();
	FocusAimMultiplier = GunTweakables::RecoilPhysicalOverrideFocusAimMultiplier.Get();
	MaxRecoveryDistance = GunTweakables::RecoilPhysicalOverrideMaxRecoveryDistance.Get();
}

// Must run before the step is added. With AppliedRecoil.Y 2, StepY 1 and an input of 5, the excess
// is 4, RecoveryLimit drops by 2 and AppliedRecoil.Y becomes -3, so recovery does not pull the
// view further down. An input of -3 ends with the limit 3 higher and AppliedRecoil.Y unchanged.
void UGunRecoilPhysical::ApplyPlayerCorrection(float StepY)
{
	const APlayerCharacter* Player = OwnerCharacter.Get();
	const float AimInput = Player != nullptr ? Player->AimInputRotation.Y : 0.f;
	if (AimInput < 0.f)
	{
		RecoveryLimit += FMath::Abs(AimInput);
		AppliedRecoil.Y += FMath::Abs(AimInput);
	}
	if (AimInput > 0.f)
	{
		const float Excess = FMath::Abs(AimInput) - FMath::Abs(StepY);
		if (Excess > 0.f && AppliedRecoil.Y - Excess < 0.f)
		{
			RecoveryLimit -= Excess - FMath::Max(AppliedRecoil.Y, 0.f);
		}
	}
	if (AimInput != 0.f)
	{
		AppliedRecoil.Y -= FMath::Abs(AimInput);
	}
}

// Resistance itself grows, so braking gets stronger every frame. With a velocity of 8, an
// acceleration of 400 and frames of 0.01, it goes from 4 to 8 and the velocity from 7.96 to 7.88.
// Vertical braking always pulls down, horizontal braking works against the side the view has
// drifted to.
void UGunRecoilPhysical::Decelerate(float DeltaTime, bool bShooting)
{
	const bool bSeparate = GunTweakables::RecoilPhysicalSeparateResistanceWhenNoShoot.Get() && !bShooting;
	Resistance += DeltaTime * (bSeparate ? ResistanceStrengthAccelerationNoShoot : ResistanceStrengthAcceleration);
	const float Sign = AppliedRecoil.X > 0.f ? 1.f : (AppliedRecoil.X < 0.f ? -1.f : 0.f);
	RecoilVelocity.X -= Sign * Resistance.X * DeltaTime;
	RecoilVelocity.Y -= Resistance.Y * DeltaTime;
}

void UGunRecoilPhysical::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!GunTweakables::RecoilPhysicalActive.Get())
	{
		return;
	}
	if (!OwnerCharacter.IsValid())
	{
		CacheOwnerCharacter();
	}
	ApplyTweakableOverrides();
	ACorvainCharacter* Character = IsValid(OwnerWeapon) ? OwnerWeapon->CachedOwnerCharacter : nullptr;
	if (!IsValid(Character))
	{
		ClearRecoil();
		SetComponentTickEnabled(false);
		return;
	}
	bGunFiring = OwnerWeapon->IsCurrentlyFiring();
	bGunReloading = OwnerWeapon->IsCurrentlyReloading();
	const bool bShooting = bGunFiring && !bGunReloading;
	if (!bRecoilActive)
	{
		return;
	}
	float StepX = RecoilVelocity.X * DeltaTime;
	float StepY = RecoilVelocity.Y * DeltaTime;
	ApplyPlayerCorrection(StepY);
	bool bLastStep = false;
	// bShotThisFrame keeps a fresh kick alive for at least one step, even if it has no upward part
	// or the gun already reports that it stopped firing.
	if (!bShooting && !bShotThisFrame && AppliedRecoil.Y + StepY <= RecoveryLimit)
	{
		bLastStep = true;
		// Shortens the step to land on the limit: from 3 with a step of -5 and a limit of 1, it
		// becomes -2.
		StepY = AppliedRecoil.Y > RecoveryLimit ? RecoveryLimit - AppliedRecoil.Y : 0.f;
		StepX = 0.f;
	}
	Character->AddControllerYawInput(StepX);
	Character->AddControllerPitchInput(-StepY);
	AppliedRecoil += FVector2D(StepX, StepY);
	if (bLastStep)
	{
		ClearRecoil();
		return;
	}
	bShotThisFrame = false;
	// Drags the limit up behind the climb: at 20 with a maximum of 15 it becomes 5. This happens
	// only while the view rises, so the limit does not follow it down.
	if (RecoilVelocity.Y > 0.f && AppliedRecoil.Y > MaxRecoveryDistance)
	{
		RecoveryLimit = AppliedRecoil.Y - MaxRecoveryDistance;
	}
	// Comes last, so a new kick gets one full frame before it is braked.
	Decelerate(DeltaTime, bShooting);
}
