// The modular gun's shot and reload.
#include "Game/Weapons/ModularGun.h"

#include "AkComponent.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Camera/CameraShakeBase.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "GameFramework/PlayerController.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "Game/Weapons/GunBarrel.h"
#include "Game/Weapons/GunClip.h"
#include "Game/Weapons/GunFiringRotModifier.h"
#include "Game/Weapons/GunTweakableRef.h"
#include "Math/RotationMatrix.h"

namespace
{
	bool IsLiveEvent(const UObject* Event)
	{
		return IsValid(Event);
	}

	void PlayMontageOn(USkeletalMeshComponent* Mesh, UAnimMontage* Montage, float Rate)
	{
		UAnimInstance* AnimInstance = IsValid(Mesh) ? Mesh->GetAnimInstance() : nullptr;
		if (IsValid(Montage) && IsValid(AnimInstance))
		{
			// The final argument stops other montages first, so a new shot or reload cuts off the
			// one still playing.
			AnimInstance->Montage_Play(Montage, Rate, EMontagePlayReturnType::MontageLength, 0.f, true);
		}
	}
}

// Fires one shot: settles direction and damage, hands them to the barrel, then notifies and plays
// the effects. The pending upgrade is activated first so that it already counts for this shot.
void AModularGun::FireShot(const FRotator& RotationOffset)
{
	ActivatePendingTimedUpgrade();
	const FVector Muzzle = GetBulletOutLocation() + OwnerVelocityOffset;
	const FRotator Aim = GetAimDir();
	FRotator ShotRot(Aim.Pitch + RotationOffset.Pitch, Aim.Yaw + RotationOffset.Yaw, Aim.Roll + RotationOffset.Roll);
	ACorvainCharacter* Character = CachedOwnerCharacter;
	const bool bCharacterLive = IsValid(Character);
	const FRotator OwnerRot = bCharacterLive ? Character->GetActorRotation() : ShotRot;
	const FVector OwnerUp = FRotationMatrix(OwnerRot).GetScaledAxis(EAxis::Z);
	// The shot never rolls against its owner; the barrel may get it flattened onto the owner's plane.
	ShotRot = FRotationMatrix::MakeFromXZ(ShotRot.Vector(), OwnerUp).Rotator();
	// ShotRot keeps its forward axis exactly, while the other branch keeps the owner's up axis and
	// bends forward onto its plane: aiming 30 degrees up with an upright owner gives a barrel
	// rotation of pitch 0. It is fixed before the modifiers below run, so they alter only the shot
	// direction.
	const FRotator BarrelRot = bBarrelUsesAimingSpace ? ShotRot : FRotationMatrix::MakeFromZX(OwnerUp, ShotRot.Vector()).Rotator();
	if (!IsValid(Barrel))
	{
		return;
	}
	const bool bLockedOn = IsOwnerLockedOn();
	if (!GunTweakables::IgnoreFiringRotMods.Get())
	{
		for (UGunFiringRotModifier* Modifier : FiringRotModifiers)
		{
			if (IsValid(Modifier) && Modifier->IsBeforeBarrel())
			{
				Modifier->ModifyShootingRot(ShotRot);
			}
		}
	}
	// Owner and gun parts multiply together: an owner at 1.5 and one part at 2 pass 3 to the
	// barrel. Upgrades are not included in this product.
	float DamageMultiplier = bCharacterLive ? Character->GetDamageMultiplier(this) : 1.f;
	for (UActorComponent* Component : GetComponents())
	{
		if (const UGunComponent* Part = Cast<UGunComponent>(Component))
		{
			DamageMultiplier *= Part->GetDamageMultiplier();
		}
	}
	AssignFiringEventId();
	Barrel->Fire(Muzzle, BarrelRot, ShotRot.Vector(), DamageMultiplier, bLockedOn);
	// The owner's per-bullet impulse and self damage run here, once per shot on every machine.
	NotifyBulletFired();
	PlayShotPresentation(Muzzle, ShotRot);
}

void AModularGun::PlayShotPresentation(const FVector& Muzzle, const FRotator& ShotRot)
{
	PlayMontageOn(GunMesh, ShootMontage, 1.f);
	ACorvainCharacter* Character = CachedOwnerCharacter;
	if (IsValid(Character))
	{
		APlayerController* PlayerController = Cast<APlayerController>(Character->GetController());
		if (IsValid(PlayerController) && IsValid(PlayerController->PlayerCameraManager) && ShootingCameraShake.Get() != nullptr)
		{
			PlayerController->PlayerCameraManager->StartCameraShake(ShootingCameraShake, 1.f, ECameraShakePlaySpace::CameraLocal, FRotator::ZeroRotator);
		}
		UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(FireBulletEffect.Get(), FTransform(ShotRot, Muzzle, FVector(1.f, 1.f, 1.f)), this);
		// The noise is reported only with authority, while the montage, shake and sounds around it
		// play on any machine that runs the shot.
		if (HasAuthority())
		{
			Character->PawnMakeNoise(0.99f, Character->GetActorLocation(), true, nullptr);
		}
	}
	// Turns the clip's fill into heat from 0 to 100: a quarter full gives (1 - 0.25) * 100 = 75.
	// It is set before the sounds are posted, so they start with this shot's value.
	const float Heat = IsValid(Clip) ? (1.f - Clip->GetHudDisplayPercent()) * 100.f : 0.f;
	BarrelSounds->SetRTPCValue(nullptr, Heat, 0, HeatingRTPC);
	if (ShootSoundEvent != nullptr)
	{
		BarrelSounds->PostAkEvent(ShootSoundEvent);
	}
	// The start event is posted only if a stop event exists to end it, and the flag keeps later
	// shots from starting it again until StopFiring clears it.
	if (IsLiveEvent(ShootStartEvent) && IsLiveEvent(ShootStopEvent) && !bIsShootingSoundPlaying)
	{
		BarrelSounds->PostAkEvent(ShootStartEvent);
		bIsShootingSoundPlaying = true;
	}
}

void AModularGun::StartFiring_Implementation()
{
	UEffectContainerBlueprintLibrary::SpawnEffectContainer(StartFireEffect.Get(), this);
	// With both a behavior and a clip this only spawns the effect; a gun lacking either fires a
	// single shot right away, with no offset.
	if (!IsValid(FiringBehavior) || !IsValid(Clip))
	{
		FireShot(FRotator::ZeroRotator);
	}
}

void AModularGun::StopFiring_Implementation()
{
	UEffectContainerBlueprintLibrary::SpawnEffectContainer(StopFireEffect.Get(), this);
	if (IsLiveEvent(ShootStopEvent) && bIsShootingSoundPlaying)
	{
		BarrelSounds->PostAkEvent(ShootStopEvent);
		bIsShootingSoundPlaying = false;
	}
}

void AModularGun::FailedFire_Implementation()
{
	UEffectContainerBlueprintLibrary::SpawnEffectContainer(FailedFireEffect.Get(), this);
	if (IsLiveEvent(ShootNotReadyEvent))
	{
		MechanicalSounds->PostAkEvent(ShootNotReadyEvent);
	}
}

void AModularGun::StartReloading_Implementation(bool bImmediate, float Percentage)
{
	if (!IsValid(Clip))
	{
		return;
	}
	// The immediate path fills the clip completely and skips the start presentation; Percentage is
	// not read.
	if (bImmediate)
	{
		Clip->EndReloading(1.f);
		return;
	}
	const float ReloadTime = Clip->StartReloading();
	// A time of 0 is treated as a reload that did not start, so nothing plays. The test also
	// upholds what PlayReloadStart needs, as it divides by the time.
	if (ReloadTime > 0.f)
	{
		PlayReloadStart(ReloadTime);
	}
}

// ReloadTime must be above zero, because the montage's length is divided by it: a montage of 3
// seconds over a reload of 1.5 plays at rate 2 and ends with the reload.
void AModularGun::PlayReloadStart(float ReloadTime)
{
	// A reload ends the reload-minigame bonus.
	for (FTimedGunUpgrades& Timed : TimedUpgrades)
	{
		if (Timed.Type == EGunUpgradeType::Minigame)
		{
			Timed.Duration = 0.f;
		}
	}
	// Comes after the bonus is ended, so that happens for every weapon category, while montage,
	// sound and notification are for the main weapon alone.
	if (WeaponCategory != EWeaponCategory::MainWeapon)
	{
		return;
	}
	if (IsValid(ReloadMontage))
	{
		PlayMontageOn(GunMesh, ReloadMontage, ReloadMontage->GetPlayLength() / ReloadTime);
	}
	if (StartReloadSound != nullptr)
	{
		MechanicalSounds->PostAkEvent(StartReloadSound);
	}
	NotifyReloadStarted(ReloadTime);
}

void AModularGun::PlayReloadEnd()
{
	if (EndReloadSound != nullptr)
	{
		MechanicalSounds->PostAkEvent(EndReloadSound);
	}
	NotifyReloadDone();
}

void AModularGun::PlayReloadMinigame_Implementation()
{
	// Input outside the active window is dropped here and never reaches the clip.
	if (IsValid(Clip) && Clip->ReloadMinigameState == EReloadMinigameState::Active)
	{
		Clip->PlayReloadMinigame();
	}
}
