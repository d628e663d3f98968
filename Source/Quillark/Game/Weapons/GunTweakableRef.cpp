/*
 * Defines the weapons tuning references once for the whole program, each as a registered name and
 * the value that answers when no matching record exists. Building one stores these two things and
 * does no lookup, so these globals may be constructed before the registry holds a record. The
 * lookup comes with the first Get call on each reference. The definitions don't say extern, yet
 * other files can link to them because the included header has already declared them so; a const
 * without that declaration would stay private to this file.
 */
#include "Game/Weapons/GunTweakableRef.h"

namespace GunTweakables
{
	// The text and the type in angle brackets must both match the registered record. A mismatch
	// raises no error here: Get then keeps answering with the second argument.
	const TGunTweakableRef<bool> ApplyOwnerVelToBulletLoc(TEXT("corvain__weapons__bullets__apply_owner_vel_to_bullet_loc"), true);
	const TGunTweakableRef<float> ApplyOwnerVelToBulletLocMult(TEXT("corvain__weapons__bullets__apply_owner_vel_to_bullet_loc_mult"), 3.f);
	const TGunTweakableRef<bool> IgnoreFiringRotMods(TEXT("corvain__debug__ignore_firing_rot_mods"), false);
	const TGunTweakableRef<bool> InfiniteAmmo(TEXT("corvain__player__infinite_ammo"), false);
	// This value and the next are separate records, so one can be changed without the other. The
	// fallbacks put the begin before the end and leave 0.5 - 0.3 = 0.2 between them.
	const TGunTweakableRef<float> ReloadMinigameSuccessBegin(TEXT("corvain__weapons__reload_minigame__success_begin"), 0.3f);
	const TGunTweakableRef<float> ReloadMinigameSuccessEnd(TEXT("corvain__weapons__reload_minigame__success_end"), 0.5f);
	const TGunTweakableRef<bool> ReloadMinigameSuccessOverride(TEXT("corvain__weapons__reload_minigame__success_override"), false);
	const TGunTweakableRef<float> ReloadMinigameDelayFireAfterSuccess(TEXT("corvain__weapons__reload_minigame__delay_fire_after_success"), 0.2f);
	const TGunTweakableRef<float> ReloadMinigameOvercharge(TEXT("corvain__weapons__reload_minigame__overcharge"), 0.2f);
	const TGunTweakableRef<bool> ReloadMinigameOverchargeOverride(TEXT("corvain__weapons__reload_minigame__overcharge_override"), false);
	const TGunTweakableRef<bool> RecoilPhysicalActive(TEXT("corvain__recoil__physical__active"), false);
	const TGunTweakableRef<bool> RecoilPhysicalAdditive(TEXT("corvain__recoil__physical__additive_recoil"), false);
	const TGunTweakableRef<bool> RecoilPhysicalSeparateResistanceWhenNoShoot(TEXT("corvain__recoil__physical__separate_resistance_when_no_shoot"), false);
	const TGunTweakableRef<bool> RecoilPhysicalOverrideEnabled(TEXT("corvain__recoil__physical__override__enabled"), false);
	const TGunTweakableRef<float> RecoilPhysicalOverrideFixedVerticalRecoil(TEXT("corvain__recoil__physical__override__FixedVerticalRecoil"), 20.f);
	// An FVector2D reference holds two numbers in one record, so both ends, here -1 and 1, are
	// read together.
	const TGunTweakableRef<FVector2D> RecoilPhysicalOverrideFixedHorizontalRecoilRange(TEXT("corvain__recoil__physical__override__FixedHorizontalRecoilRange"), FVector2D(-1.f, 1.f));
	const TGunTweakableRef<FVector2D> RecoilPhysicalOverrideResistanceStrengthAcceleration(TEXT("corvain__recoil__physical__override__ResistanceStrengthAcceleration"), FVector2D(1.f, 500.f));
	const TGunTweakableRef<FVector2D> RecoilPhysicalOverrideResistanceStrengthAccelerationNoShoot(TEXT("corvain__recoil__physical__override__ResistanceStrengthAccelerationNoShoot"), FVector2D(1.f, 500.f));
	const TGunTweakableRef<FVector2D> RecoilPhysicalOverrideFocusAimMultiplier(TEXT("corvain__recoil__physical__override__FocusAimMultiplier"), FVector2D(1.f, 1.f));
	const TGunTweakableRef<float> RecoilPhysicalOverrideMaxRecoveryDistance(TEXT("corvain__recoil__physical__override__MaxRecoveryDistance"), 7.f);
	// The fallback is false, so without a record the spring recoil stays off.
	const TGunTweakableRef<bool> RecoilSpringActive(TEXT("corvain__recoil__spring__active"), false);
	const TGunTweakableRef<float> RecoilSpringMinSpringForce(TEXT("corvain__recoil__spring__min_spring_force"), 0.75f);
	// A switch of its own beside the active one, and also false without a record.
	const TGunTweakableRef<bool> RecoilSpringOverridesEnabled(TEXT("corvain__recoil__spring__overrides__enabled"), false);
	const TGunTweakableRef<FVector2D> RecoilSpringOverrideFixedHorizontalRecoilRange(TEXT("corvain__recoil__spring__overrides__FixedHorizontalRecoilRange"), FVector2D(-4.f, 4.f));
	// The spring group has its own fallbacks, 30 here against 20 for the physical recoil's value
	// of the same name, so don't copy numbers from one group to the other.
	const TGunTweakableRef<float> RecoilSpringOverrideFixedVerticalRecoil(TEXT("corvain__recoil__spring__overrides__FixedVerticalRecoil"), 30.f);
	const TGunTweakableRef<FVector2D> RecoilSpringOverrideFocusAimMultiplier(TEXT("corvain__recoil__spring__overrides__FocusAimMultiplier"), FVector2D(0.5f, 0.5f));
	const TGunTweakableRef<float> RecoilSpringOverrideRecoilDuration(TEXT("corvain__recoil__spring__overrides__RecoilDuration"), 0.1f);
	const TGunTweakableRef<float> RecoilSpringOverrideSpringConstantRecovery(TEXT("corvain__recoil__spring__overrides__SpringConstantRecovery"), 5.f);
	const TGunTweakableRef<float> RecoilSpringOverrideSpringConstantShooting(TEXT("corvain__recoil__spring__overrides__SpringConstantShooting"), 3.f);
}
