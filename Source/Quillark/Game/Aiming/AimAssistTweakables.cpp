/*
 * Defines the aim assist's tuning objects, each with a registered name, a starting value, a flag
 * and two bounds. The bool entries pass 0 for both bounds, as a switch has no span. The registered
 * strings are separate from the C++ names, so renaming a variable does not rename its entry.
 */
#include "Game/Aiming/AimAssistTweakables.h"

namespace AimAssistTweakables
{
	// In Unreal's default centimetres, 11000 is 110 m.
	TZRNTweakable<float> MaxDistanceAimAssist(TEXT("corvain__aim_assist__max_distance_aim_assist"), 11000.f, true, 0.f, 50000.f);
	// The lower bound of 0.01 leaves out zero, which matters wherever the value is used as a
	// divisor.
	TZRNTweakable<float> MaxTargetDeltaAngle(TEXT("corvain__aim_assist__max_target_delta_angle"), 85.f, true, 0.01f, 360.f);
	TZRNTweakable<float> OverridesTargetEdgeMargin(TEXT("corvain__aim_assist__overrides__target_edge_margin"), 0.f, true, 0.f, 512.f);
	// Its bounds are signed, unlike those of OverridesTargetEdgeMargin, so a reader must cope with
	// a negative margin.
	TZRNTweakable<float> OverridesTargetEdgeMarginInner(TEXT("corvain__aim_assist__overrides__target_edge_margin_inner"), 0.f, true, -256.f, 256.f);
	TZRNTweakable<float> OverridesTargetMaxVelocity(TEXT("corvain__aim_assist__overrides__target_max_velocity"), 600.f, true, 0.01f, 2000.f);
	TZRNTweakable<float> TrackingStart(TEXT("corvain__aim_assist__tracking_start"), 0.5f, true, 0.f, 2.f);
	// Starts at its upper bound, so within the bounds it can only be lowered.
	TZRNTweakable<float> TrackingStop(TEXT("corvain__aim_assist__tracking_stop"), 2.f, true, 0.f, 2.f);
	// The three weights start at 0.8, 0.2 and 0.5, which total 1.5: a score built from them is not
	// normalised to 1 by the weights alone.
	TZRNTweakable<float> WeightDirection(TEXT("corvain__aim_assist__weight_direction"), 0.8f, true, 0.01f, 1.f);
	TZRNTweakable<float> WeightDistance(TEXT("corvain__aim_assist__weight_distance"), 0.2f, true, 0.01f, 1.f);
	TZRNTweakable<float> WeightTracking(TEXT("corvain__aim_assist__weight_tracking"), 0.5f, true, 0.01f, 1.f);
	TZRNTweakable<bool> AsyncLosCheck(TEXT("corvain__aim_assist__async_los_check"), true, true, 0.f, 0.f);
	TZRNTweakable<bool> UseSyncLosCheckIfNoAsyncData(TEXT("corvain__aim_assist__use_sync_los_check_if_no_async_data"), false, true, 0.f, 0.f);
	TZRNTweakable<bool> UseNewAACapsule(TEXT("corvain__aim_assist__use_new_aa_capsule"), true, true, 0.f, 0.f);
	TZRNTweakable<bool> UseCameraData(TEXT("corvain__aim_assist__use_camera_data"), true, true, 0.f, 0.f);
	TZRNTweakable<float> MaxDegreesAimAssist(TEXT("corvain__aim_assist__max_degrees_aim_assist"), 6.f, true, 0.f, 180.f);
	// Starts at 20 against the 6 of MaxDegreesAimAssist; the two are set independently.
	TZRNTweakable<float> MaxDegreesLockOn(TEXT("corvain__aim_assist__max_degrees_lock_on"), 20.f, true, 0.f, 180.f);

	TZRNTweakable<bool> AimAssistActive(TEXT("corvain__aim_assist__aim_assist_active"), true, true, 0.f, 0.f);
	// Starts at 10, while the field of the same name in UAimAssistData starts at 20; editing the
	// asset does not change this one.
	TZRNTweakable<float> FrictionInterpSpeed(TEXT("corvain__aim_assist__friction__interp_speed"), 10.f, true, 0.f, 100.f);
	// The starting -1 lies below the 0 to 1 bounds; forcing it into them would turn it into an
	// ordinary 0.
	TZRNTweakable<float> OverridesFriction(TEXT("corvain__aim_assist__overrides__friction"), -1.f, true, 0.f, 1.f);
	TZRNTweakable<bool> MagnetismAlwaysOn(TEXT("corvain__aim_assist__magnetism__always_on"), false, true, 0.f, 0.f);
	TZRNTweakable<float> MagnetismAffectionMultWhenJustMoving(TEXT("corvain__aim_assist__magnetism__affection_mult_when_just_moving"), 0.5f, true, 0.f, 1.f);
	TZRNTweakable<float> MagnetismInterpSpeed(TEXT("corvain__aim_assist__magnetism__interp_speed"), 10.f, true, 0.f, 100.f);
	// At 60 frames a second, 45 a second comes to 0.75 a frame.
	TZRNTweakable<float> MagnetismMaxDegPerS(TEXT("corvain__aim_assist__magnetism__max_deg_per_s"), 45.f, true, 0.f, 360.f);
	TZRNTweakable<float> MagnetismToIdleInterpDuration(TEXT("corvain__aim_assist__magnetism__to_idle_interp_duration"), 0.2f, true, 0.f, 10.f);
	TZRNTweakable<float> OverridesMagnetismAffection(TEXT("corvain__aim_assist__overrides__magnetism_affection"), -1.f, true, 0.f, 1.f);
	TZRNTweakable<float> OverridesTargetEdgeMarginAutoHit(TEXT("corvain__aim_assist__overrides__target_edge_margin_autohit"), 0.f, true, -256.f, 256.f);
}
