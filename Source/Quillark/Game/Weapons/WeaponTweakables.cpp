/*
 * Defines the console variables and tweakables that the header declares, so that the whole program
 * shares one object for each. Constructing them at module load sets their keys, defaults and
 * limits. A tweakable's definition also states whether the tweakables file may override it. Keys
 * are plain strings independent of the C++ names, so renaming an object leaves its key as it was,
 * while changing a key detaches existing file entries. A default or limit changed here takes
 * effect without touching the header.
 */
#include "Game/Weapons/WeaponTweakables.h"

namespace WeaponConsoleVariables
{
	// Console variables get a default and a help text but no limits, so a reader has to cope with
	// whatever number was set.
	TAutoConsoleVariable<float> CVarFluidStrength(TEXT("Corvain.Weapons.FluidStrength"), 0.4f, TEXT("Bullet fluid strength"));
	// Starts on; setting it to 0 at the console selects the sync traces.
	TAutoConsoleVariable<bool> CVarPylonLauncherUseAsyncTraces(
		TEXT("Corvain.PylonLauncher.UseAsyncTraces"), true, TEXT("Use async traces instead of sync ones."));
}

namespace WeaponTweakables
{
	namespace
	{
		// Bool registrations carry a range that means nothing for them.
		constexpr float BoolMin = -1000.f;
		constexpr float BoolMax = 1000.f;
	}

	// The arguments are the key, the default, whether the tweakables file may override the value,
	// and the lowest and highest value. In a key, double underscores separate the groups and
	// single ones the words within a group.
	TZRNTweakable<bool> MeleeAllowDashing(TEXT("corvain__player__melee__allow_dashing"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> MeleeAllowFastComboAfterHit(TEXT("corvain__player__melee__allow_fast_combo_after_hit"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> MeleeAllowJumping(TEXT("corvain__player__melee__allow_jumping"), false, true, BoolMin, BoolMax);
	// A float has real limits, here 0 to 1 around a default of 0.1, unlike the switches, which
	// pass BoolMin and BoolMax.
	TZRNTweakable<float> MeleeComboAfterHitTime(TEXT("corvain__player__melee__combo_after_hit_time"), 0.1f, true, 0.f, 1.f);
	TZRNTweakable<bool> MeleeCommitmentActive(TEXT("corvain__player__melee__commitment_active"), false, true, BoolMin, BoolMax);
	TZRNTweakable<float> MeleeCommitmentDuration(TEXT("corvain__player__melee__commitment_duration"), 0.25f, true, 0.f, 1.f);
	// The name is negative, so the default of true stands for combos being off. Of the melee
	// switches, just this one and MeleeUseAdrenalineMovingShort start as true.
	TZRNTweakable<bool> MeleeDisableCombos(TEXT("corvain__player__melee__disable_combos"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> MeleeFallingLateralFrictionFromAirDash(
		TEXT("corvain__player__melee__falling_lateral_friction_from_air_dash"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> MeleeLimitComboQueueToOne(TEXT("corvain__player__melee__limit_combo_queue_to_one"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> MeleeUseAdrenalineMovingShort(TEXT("corvain__player__melee__use_adrenaline_moving_short"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> MeleeUseComboQueueTimer(TEXT("corvain__player__melee__use_combo_queue_timer"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> MeleeUseInputTreshold(TEXT("corvain__player__melee__use_input_treshold"), false, true, BoolMin, BoolMax);

	// This and RecoilSpringActive both default to false, so neither recoil model is switched on by
	// its default.
	TZRNTweakable<bool> RecoilPhysicalActive(TEXT("corvain__recoil__physical__active"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> RecoilPhysicalAdditiveRecoil(TEXT("corvain__recoil__physical__additive_recoil"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> RecoilPhysicalSeparateResistanceWhenNoShoot(
		TEXT("corvain__recoil__physical__separate_resistance_when_no_shoot"), false, true, BoolMin, BoolMax);
	// The values below with the same key prefix always have defaults of their own, even while this
	// switch is false.
	TZRNTweakable<bool> RecoilPhysicalOverrideEnabled(TEXT("corvain__recoil__physical__override__enabled"), false, true, BoolMin, BoolMax);
	// The last part of an override key is in mixed case, unlike the other keys, and has to be
	// copied that way into the file. The minimum of 0.01 keeps zero out of the range.
	TZRNTweakable<float> RecoilPhysicalOverrideFixedVerticalRecoil(
		TEXT("corvain__recoil__physical__override__FixedVerticalRecoil"), 20.f, true, 0.01f, 100.f);
	TZRNTweakable<FVector2D> RecoilPhysicalOverrideFixedHorizontalRecoilRange(
		TEXT("corvain__recoil__physical__override__FixedHorizontalRecoilRange"), FVector2D(-1.0, 1.0), true, 0.f, 100.f);
	// A two-component value still takes a single pair of limits, here 0 to 5000, so its components
	// cannot be given different ranges.
	TZRNTweakable<FVector2D> RecoilPhysicalOverrideResistanceStrengthAcceleration(
		TEXT("corvain__recoil__physical__override__ResistanceStrengthAcceleration"), FVector2D(1.0, 500.0), true, 0.f, 5000.f);
	// Starts equal to the pair above, (1, 500), so the two settings differ only once one of them
	// is changed.
	TZRNTweakable<FVector2D> RecoilPhysicalOverrideResistanceStrengthAccelerationNoShoot(
		TEXT("corvain__recoil__physical__override__ResistanceStrengthAccelerationNoShoot"), FVector2D(1.0, 500.0), true, 0.f, 5000.f);
	// Both components start at 1, the top of the range, so tuning within the limits can only lower
	// them.
	TZRNTweakable<FVector2D> RecoilPhysicalOverrideFocusAimMultiplier(
		TEXT("corvain__recoil__physical__override__FocusAimMultiplier"), FVector2D(1.0, 1.0), true, 0.01f, 1.f);
	TZRNTweakable<float> RecoilPhysicalOverrideMaxRecoveryDistance(
		TEXT("corvain__recoil__physical__override__MaxRecoveryDistance"), 7.f, true, 0.01f, 100.f);
	TZRNTweakable<bool> RecoilPhysicalDebugEnabled(TEXT("corvain__recoil__physical__debug_physical__enabled"), false, true, BoolMin, BoolMax);
	TZRNTweakable<float> RecoilPhysicalDebugDrawScale(TEXT("corvain__recoil__physical__debug_physical__draw_scale"), 8.f, true, 0.5f, 10.f);
	// The default of 0.5 and the upper limit of 1 fit fractions of the screen, not pixels.
	TZRNTweakable<FVector2D> RecoilPhysicalDebugScreenLocation(
		TEXT("corvain__recoil__physical__debug_physical__screen_location"), FVector2D(0.5, 0.5), true, 0.01f, 1.f);

	TZRNTweakable<bool> RecoilSpringActive(TEXT("corvain__recoil__spring__active"), false, true, BoolMin, BoolMax);
	TZRNTweakable<float> RecoilSpringMinSpringForce(TEXT("corvain__recoil__spring__min_spring_force"), 0.75f, true, 0.01f, 5.f);
	TZRNTweakable<bool> RecoilSpringOverridesEnabled(TEXT("corvain__recoil__spring__overrides__enabled"), false, true, BoolMin, BoolMax);
	TZRNTweakable<FVector2D> RecoilSpringOverridesFixedHorizontalRecoilRange(
		TEXT("corvain__recoil__spring__overrides__FixedHorizontalRecoilRange"), FVector2D(-4.0, 4.0), true, 0.f, 100.f);
	TZRNTweakable<float> RecoilSpringOverridesFixedVerticalRecoil(
		TEXT("corvain__recoil__spring__overrides__FixedVerticalRecoil"), 30.f, true, 0.01f, 100.f);
	// Unlike its physical counterpart, this range reaches 0 and the default is 0.5 instead of 1.
	TZRNTweakable<FVector2D> RecoilSpringOverridesFocusAimMultiplier(
		TEXT("corvain__recoil__spring__overrides__FocusAimMultiplier"), FVector2D(0.5, 0.5), true, 0.f, 1.f);
	TZRNTweakable<float> RecoilSpringOverridesRecoilDuration(TEXT("corvain__recoil__spring__overrides__RecoilDuration"), 0.1f, true, 0.01f, 3.f);
	// The default for recovery is 5, against 3 for shooting below; both share the limits 0.01 to
	// 100.
	TZRNTweakable<float> RecoilSpringOverridesSpringConstantRecovery(
		TEXT("corvain__recoil__spring__overrides__SpringConstantRecovery"), 5.f, true, 0.01f, 100.f);
	TZRNTweakable<float> RecoilSpringOverridesSpringConstantShooting(
		TEXT("corvain__recoil__spring__overrides__SpringConstantShooting"), 3.f, true, 0.01f, 100.f);
	TZRNTweakable<float> RecoilSpringRestThreshold(TEXT("corvain__recoil__spring__rest_threshold"), 0.05f, true, 0.01f, 5.f);
	TZRNTweakable<bool> RecoilSpringDebugEnabled(TEXT("corvain__recoil__spring__debug_spring__enabled"), false, true, BoolMin, BoolMax);
	TZRNTweakable<float> RecoilSpringDebugScale(TEXT("corvain__recoil__spring__debug_spring__scale"), 40.f, true, 10.f, 100.f);
	// X starts at 0.6 where the physical recoil's debug location has 0.5, so the two do not
	// coincide by default.
	TZRNTweakable<FVector2D> RecoilSpringDebugScreenLocation(
		TEXT("corvain__recoil__spring__debug_spring__screen_location"), FVector2D(0.6, 0.5), true, 0.01f, 1.f);

	// Begin and end have separate ranges of 0 to 1, so only the chosen values keep them in order:
	// 0.3 and 0.5 leave a window 0.2 wide.
	TZRNTweakable<float> ReloadMinigameSuccessBegin(TEXT("corvain__weapons__reload_minigame__success_begin"), 0.3f, true, 0.f, 1.f);
	TZRNTweakable<float> ReloadMinigameSuccessEnd(TEXT("corvain__weapons__reload_minigame__success_end"), 0.5f, true, 0.f, 1.f);
	// The first false is the default; the second keeps the tweakables file from overriding it, as
	// the header notes.
	TZRNTweakable<bool> ReloadMinigameSuccessOverride(TEXT("corvain__weapons__reload_minigame__success_override"), false, false, BoolMin, BoolMax);
	TZRNTweakable<float> ReloadMinigameOvercharge(TEXT("corvain__weapons__reload_minigame__overcharge"), 0.2f, true, 0.f, 1.f);
	TZRNTweakable<bool> ReloadMinigameOverchargeOverride(
		TEXT("corvain__weapons__reload_minigame__overcharge_override"), false, false, BoolMin, BoolMax);
	TZRNTweakable<float> ReloadMinigameDelayFireAfterSuccess(
		TEXT("corvain__weapons__reload_minigame__delay_fire_after_success"), 0.2f, true, 0.f, 1.f);

	// The mine has its own key with the same default and limits, so changing one does not change
	// the other.
	TZRNTweakable<float> GrenadeMinImpactSoundInterval(
		TEXT("corvain__weapons__grenade_projectile__min_impact_sound_interval"), 0.15f, true, 0.f, 1.f);
	TZRNTweakable<float> GrenadePreferredRange(TEXT("corvain__weapons__grenade_projectile__preferred_range"), 3000.f, true, 0.f, 100000.f);
	TZRNTweakable<float> MineMinImpactSoundInterval(TEXT("corvain__weapons__mine__min_impact_sound_interval"), 0.15f, true, 0.f, 1.f);

	TZRNTweakable<bool> StatBlocksOverrideStatBlocks(TEXT("corvain__weapons__stat_blocks__override_stat_blocks"), false, true, BoolMin, BoolMax);
	// Limits are passed as floats for whole numbers too; the default of 15 is already the maximum.
	TZRNTweakable<int32> StatBlocksStatBlockValue1(TEXT("corvain__weapons__stat_blocks__stat_block_value_1"), 15, true, 0.f, 15.f);
	TZRNTweakable<int32> StatBlocksStatBlockValue2(TEXT("corvain__weapons__stat_blocks__stat_block_value_2"), 15, true, 0.f, 15.f);
	TZRNTweakable<int32> StatBlocksStatBlockValue3(TEXT("corvain__weapons__stat_blocks__stat_block_value_3"), 15, true, 0.f, 15.f);
	// Also closed to the tweakables file, unlike the other trait settings here.
	TZRNTweakable<bool> TraitsDisableLockedTraits(TEXT("corvain__weapons__traits__disable_locked_traits"), false, false, BoolMin, BoolMax);
	// The default of -1 is also the minimum, so raising the minimum to 0 would leave the default
	// outside the range.
	TZRNTweakable<int32> TraitsForceTraitLevel(TEXT("corvain__weapons__traits__force_trait_level"), -1, true, -1.f, 3.f);
	TZRNTweakable<bool> TraitsOneKillLevelUp(TEXT("corvain__weapons__traits__one_kill_level_up"), false, true, BoolMin, BoolMax);
}
