/*
 * Defines the one instance of each player tuning value that the header declares, grouped by the
 * aiming, animation and test prefixes of their names. Every constructor call passes the registered
 * name, the starting value, a flag and a lower and upper bound. The objects come to life during
 * static initialisation, in the order written here but in no fixed order relative to other source
 * files, so another global's constructor must not read them. A definition's type has to match its
 * extern declaration, or this file does not compile.
 */
#include "Game/Player/PlayerTweakables.h"

namespace PlayerTweakables
{
	// The -1000 to 1000 bounds are passed for the bools alike and narrow nothing, since a bool
	// holds only true or false.
	TZRNTweakable<bool> AiEnabled(TEXT("corvain__player__ai__enabled"), false, true, -1000.0f, 1000.0f);
	// One of two entries here whose flag is false; AimingSpreadDebugOverride is the other.
	TZRNTweakable<bool> AutoShoot(TEXT("corvain__player__auto_shoot"), false, false, -1000.0f, 1000.0f);
	// One pair of bounds is passed for the whole vector, so there is no separate range for X and
	// Y.
	TZRNTweakable<FVector2D> AimingCrosshairOffset(TEXT("corvain__player__aiming__crosshair_offset"), FVector2D(0.f, 0.f), true, -0.5f, 0.5f);
	TZRNTweakable<float> AimingDrawDuration(TEXT("corvain__player__aiming__draw_duration"), 0.06f, true, 0.0f, 2.0f);
	TZRNTweakable<float> AimingHoldDuration(TEXT("corvain__player__aiming__hold_duration"), 0.21f, true, 0.0f, 2.0f);
	TZRNTweakable<float> AimingHolsterDuration(TEXT("corvain__player__aiming__holster_duration"), 0.06f, true, 0.0f, 2.0f);
	TZRNTweakable<float> AimingRifleYawOffsetAnim(TEXT("corvain__player__aiming__rifle_yaw_offset_anim"), 0.f, true, -45.0f, 45.0f);
	TZRNTweakable<bool> AimingUseOverrideProfile(TEXT("corvain__player__aiming__use_override_profile"), false, true, -1000.0f, 1000.0f);
	// The default of -1 lies below the 0 to 5 bounds, so it stays distinct from every spread
	// inside the range, 0 included. Code that reads this value has to expect the negative default.
	TZRNTweakable<float> AimingSpreadDebugOverride(TEXT("corvain__player__aiming__spread_debug_override"), -1.f, false, 0.0f, 5.0f);
	TZRNTweakable<float> AimingSpreadMovementGlobalMultiplier(TEXT("corvain__player__aiming__spread_movement_global_multiplier"), 1.f, true, 0.0f, 2.0f);
	// Two values packed in one vector, 270 and 900 by default; the second already sits on the
	// upper bound.
	TZRNTweakable<FVector2D> AimingSpreadMovementVelocityRange(TEXT("corvain__player__aiming__spread_movement_velocty_range"), FVector2D(270.f, 900.f), true, 0.0f, 900.0f);
	TZRNTweakable<float> AnimAdditiveLeanAlpha(TEXT("corvain__player__anim__additive_lean_alpha"), 0.63f, true, 0.0f, 1.0f);
	TZRNTweakable<bool> AnimCheckTweakablesEveryFrame(TEXT("corvain__player__anim__check_tweakables_every_frame"), false, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> AnimFixFloatingPlayerCapsule(TEXT("corvain__player__anim__fix_floating_player_capsule"), true, true, -1000.0f, 1000.0f);
	// The lower bound is 0.01 and not 0, so the range leaves out a speed of zero.
	TZRNTweakable<float> AnimFixFloatingPlayerCapsuleInterpSpeed(TEXT("corvain__player__anim__fix_floating_player_capsule_interp_speed"), 4.f, true, 0.01f, 10.0f);
	TZRNTweakable<bool> AnimFootIKApplyFloatingPlayerCapsule(TEXT("corvain__player__anim__foot_IK_apply_floating_player_capsule"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> AnimFootIKDebugDraw(TEXT("corvain__player__anim__foot_IK_debug_draw"), false, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> AnimFootIKDisabled(TEXT("corvain__player__anim__foot_IK_disabled"), false, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> AnimFootIKDoWalkableChecks(TEXT("corvain__player__anim__foot_IK_do_walkable_checks"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<float> AnimFootIKSweepRadius(TEXT("corvain__player__anim__foot_IK_sweep_radius"), 5.f, true, 0.01f, 20.0f);
	TZRNTweakable<bool> AnimFootIKUseCppVersion(TEXT("corvain__player__anim__foot_IK_use_cpp_version"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> AnimFootIKUseStairsFix(TEXT("corvain__player__anim__foot_IK_use_stairs_fix"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> AnimFootIKUseStairsFixWhenWalking(TEXT("corvain__player__anim__foot_IK_use_stairs_fix_when_walking"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> AnimInCinematicFireOnlyMontageNotifiers(TEXT("corvain__player__anim__in_cinematic_fire_only_montage_notifiers"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> AnimUseCppOptimizations(TEXT("corvain__player__anim__use_cpp_optimizations"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> TestsBoolA(TEXT("corvain__player__tests__bool_a"), false, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> TestsBoolB(TEXT("corvain__player__tests__bool_b"), false, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> TestsBoolC(TEXT("corvain__player__tests__bool_c"), false, true, -1000.0f, 1000.0f);
	TZRNTweakable<float> TestsFloatA(TEXT("corvain__player__tests__float_a"), 0.f, true, 0.0f, 10.0f);
	TZRNTweakable<float> TestsFloatB(TEXT("corvain__player__tests__float_b"), 0.f, true, 0.0f, 10.0f);
	TZRNTweakable<float> TestsFloatC(TEXT("corvain__player__tests__float_c"), 0.f, true, 0.0f, 10.0f);
	// The bounds are written as floats for an integer value too.
	TZRNTweakable<int32> TestsIntA(TEXT("corvain__player__tests__int_a"), 0, true, 0.0f, 10.0f);
	TZRNTweakable<FVector2D> TestsVector2DA(TEXT("corvain__player__tests__vector2d_a"), FVector2D(0.f, 0.f), true, 0.0f, 1.0f);
	TZRNTweakable<FVector> TestsVectorA(TEXT("corvain__player__tests__vector_a"), FVector(0.f, 0.f, 0.f), true, 0.0f, 1.0f);
}
