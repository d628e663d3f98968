/*
 * Pushes the owner's view with each shot and pulls it back with a spring. OnShotFired chooses the
 * settings, draws a kick and stores it as a velocity with a time to run. Each tick, ComputeStep
 * adds that push to a pull towards RestPosition, the player's own aim shifts the offset and the
 * rest position, and the step goes to the controller and into RecoilOffset. ClearRecoil ends the
 * burst when firing has stopped, the push has run out and the view is back at rest.
 */
#include "Game/Weapons/GunRecoilSpring.h"

#include "Game/Components/AltFireComponent.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunTweakableRef.h"
#include "Game/Weapons/PlayerWeapon.h"

namespace
{
	float SignOf(float Value)
	{
		return Value > 0.f ? 1.f : (Value < 0.f ? -1.f : 0.f);
	}

	bool IsFocusAiming(const APlayerCharacter* Player)
	{
		return IsValid(Player->FocusAimComponent) && Player->FocusAimComponent->IsFocusAiming();
	}
}

UGunRecoilSpring::UGunRecoilSpring()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UGunRecoilSpring::BeginPlay()
{
	Super::BeginPlay();
	if (IsValid(OwnerWeapon))
	{
		OwnerWeapon->OnShotFired.AddUniqueDynamic(this, &UGunRecoilSpring::OnShotFired);
	}
	CacheOwnerCharacter();
	// The copy to return to, because shots and tuning overrides both write over RecoilSettings. A
	// change made to RecoilSettings after this point lasts only until the next shot.
	OriginalSettings = RecoilSettings;
}

void UGunRecoilSpring::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (OwnerWeapon != nullptr)
	{
		OwnerWeapon->OnShotFired.RemoveDynamic(this, &UGunRecoilSpring::OnShotFired);
	}
	Super::EndPlay(EndPlayReason);
}

void UGunRecoilSpring::CacheOwnerCharacter()
{
	OwnerCharacter = IsValid(OwnerWeapon) ? Cast<APlayerCharacter>(OwnerWeapon->CachedOwnerCharacter) : nullptr;
}

void UGunRecoilSpring::ClearRecoil()
{
	bRecoilActive = false;
	ShotIndex = 0;
	RecoilOffset = FVector2D::ZeroVector;
	RecoilVelocity = FVector2D::ZeroVector;
	RemainingRecoilTime = 0.f;
	RestPosition = FVector2D::ZeroVector;
}

void UGunRecoilSpring::OnShotFired(AGunBase* Gun)
{
	if (!GunTweakables::RecoilSpringActive.Get() || !IsValid(Gun))
	{
		return;
	}
	bRecoilActive = true;
	SetComponentTickEnabled(true);

	const APlayerCharacter* Player = OwnerCharacter.Get();
	const UAltFireComponent* AltFire = Player != nullptr ? Player->GetAltFireComponent() : nullptr;
	ensureMsgf(Player == nullptr || AltFire != nullptr, TEXT("The player %s has no alternate fire component, which its constructor makes"), *GetNameSafe(Player));
	// Chosen anew for every shot, so the first normal shot after alternate fire goes back to
	// OriginalSettings.
	const bool bAltSettings = AltFire != nullptr && AltFire->IsAltFireModeActive() && (AltFire->IsOnCooldown() || AltFire->IsAltFiring());
	RecoilSettings = bAltSettings ? AltFire->GetCurrentSettings().RecoilSettings : OriginalSettings;

	FVector2D Kick;
	if (RecoilSettings.bUseRecoilPattern && !RecoilSettings.RecoilPattern.IsEmpty())
	{
		Kick = RecoilSettings.RecoilPattern[ShotIndex % RecoilSettings.RecoilPattern.Num()];
	}
	else
	{
		const FVector2D Range = RecoilSettings.FixedHorizontalRecoilRange;
		Kick = FVector2D(Range.X + FMath::Rand() / 32767.f * (Range.Y - Range.X), RecoilSettings.FixedVerticalRecoil);
	}
	if (!bAltSettings && Player != nullptr && IsFocusAiming(Player))
	{
		Kick *= RecoilSettings.FocusAimMultiplier;
	}
	++ShotIndex;
	// Replaces the running velocity and restarts its time, so quick shots do not add up their
	// speeds.
	RecoilVelocity = FVector2D(Kick.X * RecoilMultiplier.X, Kick.Y * RecoilMultiplier.Y);
	RemainingRecoilTime = RecoilSettings.RecoilDuration;
}

// Has to run every tick, since each shot rewrites RecoilSettings.
void UGunRecoilSpring::ApplyTweakableOverrides()
{
	if (GunTweakables::RecoilSpringOverridesEnabled.Get())
	{
		RecoilSettings.bUseRecoilPattern = false;
		RecoilSettings.FixedHorizontalRecoilRange = GunTweakables::RecoilSpringOverrideFixedHorizontalRecoilRange.Get();
		RecoilSettings.FixedVerticalRecoil = GunTweakables::RecoilSpringOverrideFixedVerticalRecoil.Get();
		RecoilSettings.SpringConstantShooting = GunTweakables::RecoilSpringOverrideSpringConstantShooting.Get();
		RecoilSettings.SpringConstantRecovery = GunTweakables::RecoilSpringOverrideSpringConstantRecovery.Get();
		RecoilSettings.RecoilDuration = GunTweakables::RecoilSpringOverrideRecoilDuration.Get();
		RecoilSettings.FocusAimMultiplier = GunTweakables::RecoilSpringOverrideFocusAimMultiplier.Get();
		bOverridesApplied = true;
	}
	else if (bOverridesApplied)
	{
		// Restores once after the switch goes off; doing so every tick would wipe the alternate
		// fire settings that OnShotFired picked.
		RecoilSettings = OriginalSettings;
		bOverridesApplied = false;
	}
}

FVector2D UGunRecoilSpring::ComputeStep(float DeltaTime, bool bShooting)
{
	FVector2D Step = FVector2D::ZeroVector;
	if (RemainingRecoilTime > 0.f)
	{
		// Clips the last slice of the push so that its total does not depend on the frame rate: a
		// duration of 0.05 at frames of 0.02 gives 0.02, 0.02 and 0.01.
		Step += FMath::Min(DeltaTime, RemainingRecoilTime) * RecoilVelocity;
		RemainingRecoilTime = FMath::Max(RemainingRecoilTime - DeltaTime, 0.f);
	}
	const float SpringConstant = bShooting ? RecoilSettings.SpringConstantShooting : RecoilSettings.SpringConstantRecovery;
	const FVector2D Pull = (RestPosition - RecoilOffset) * SpringConstant;
	const float MinForce = GunTweakables::RecoilSpringMinSpringForce.Get();
	// The minimum force lets the view actually reach rest, where a purely proportional pull would
	// fade out just short of it. With an offset of 0.1 and a constant of 5 the pull is 0.5, and a
	// minimum of 2 raises it to 2. At rest SignOf gives 0, so the minimum pushes nowhere.
	Step.X += FMath::Max(FMath::Abs(Pull.X), MinForce) * SignOf(Pull.X) * DeltaTime;
	Step.Y += FMath::Max(FMath::Abs(Pull.Y), MinForce) * SignOf(Pull.Y) * DeltaTime;
	return Step;
}

void UGunRecoilSpring::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!GunTweakables::RecoilSpringActive.Get())
	{
		return;
	}
	if (!OwnerCharacter.IsValid())
	{
		CacheOwnerCharacter();
	}
	ApplyTweakableOverrides();
	// Any character gets the recoil, but only an APlayerCharacter has its aim input taken into
	// account below.
	ACorvainCharacter* Character = IsValid(OwnerWeapon) ? OwnerWeapon->CachedOwnerCharacter : nullptr;
	if (!IsValid(Character))
	{
		ClearRecoil();
		SetComponentTickEnabled(false);
		return;
	}
	const bool bShooting = OwnerWeapon->IsCurrentlyFiring() && !OwnerWeapon->IsCurrentlyReloading();
	if (!bRecoilActive)
	{
		return;
	}
	FVector2D Step = ComputeStep(DeltaTime, bShooting);

	// The player's own vertical aim moves the rest position, so the spring never pulls past it.
	const APlayerCharacter* Player = OwnerCharacter.Get();
	const float AimInput = Player != nullptr ? Player->AimInputRotation.Y : 0.f;
	if (AimInput < 0.f)
	{
		// Both values move by the same amount, which leaves the distance the spring acts on
		// unchanged.
		RestPosition.Y += FMath::Abs(AimInput);
		RecoilOffset.Y += FMath::Abs(AimInput);
	}
	else if (AimInput > 0.f)
	{
		// The rest position follows only when the player aims below it. From offset 3 and rest 0,
		// an input of 2 gives offset 1 and rest 0, while an input of 5 puts both at -2.
		RecoilOffset.Y -= AimInput;
		RestPosition.Y = FMath::Min(RestPosition.Y, RecoilOffset.Y);
	}

	bool bLastStep = false;
	// The exact comparison with zero works because ComputeStep clamps the remaining time to 0.
	if (!bShooting && RemainingRecoilTime == 0.f && RecoilOffset.Y + Step.Y <= RestPosition.Y)
	{
		bLastStep = true;
		Step.Y = RecoilOffset.Y > RestPosition.Y ? RestPosition.Y - RecoilOffset.Y : 0.f;
		// Only the vertical return decides the end; any sideways offset still left stays in the
		// view.
		Step.X = 0.f;
	}
	Character->AddControllerYawInput(Step.X);
	Character->AddControllerPitchInput(-Step.Y);
	RecoilOffset += Step;
	if (bLastStep)
	{
		ClearRecoil();
	}
}
