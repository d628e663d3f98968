/*
 * Defines the follow camera's tuning values as namespace-scope objects, so their constructors run
 * while the module loads. Each one is built from a text key, a default, a flag and a pair of
 * limits. The presets share one constructor, which derives twenty keys from the preset number and
 * pairs each value with a boolean saying whether the preset uses it. Camera code then reads the
 * objects with Get(), as the threat blend does for the enemies-around group. Within this file
 * construction follows the order of definition, presets first; against other files' static objects
 * the order is not fixed.
 */
#include "Game/Camera/PlayerFollowCameraTweakables.h"

namespace PlayerCameraTweakablesImpl
{
	// Builds the key of one preset value, or of the flag that belongs to it. Preset 3 with "fov"
	// gives corvain__player_camera__preset3__fov, and with bOverride set the same key ending in
	// _override_default. The macro below takes a character pointer from the returned temporary, so
	// that pointer lasts only while the one member is being constructed.
	FString PresetName(int32 Preset, const TCHAR* Value, bool bOverride)
	{
		return FString::Printf(TEXT("corvain__player_camera__preset%d__%s%s"), Preset, Value, bOverride ? TEXT("_override_default") : TEXT(""));
	}
}

// Expands to two member initializers, the value and then its flag, whose name is Member with
// Override pasted on. It picks up Preset and OverrideFlags from the constructor it is used in.
// With OverrideFlags equal to 512 (1 << 9), only Bit 9 gives a nonzero result, so
// MaxVelocityZTiltOverride starts true and the other nine flags start false.
#define PRESET_VALUE(Member, Key, Type, Default, Min, Max, Bit)                                                              \
	Member(*PlayerCameraTweakablesImpl::PresetName(Preset, TEXT(Key), false), Type(Default), true, Min, Max),                \
		Member##Override(*PlayerCameraTweakablesImpl::PresetName(Preset, TEXT(Key), true), (OverrideFlags & (1u << Bit)) != 0, true, 0.f, 0.f)

// The limits are written here once and so are the same for all six presets; only the defaults and
// flags differ. The last number of each entry is its bit in OverrideFlags: 0 and 9 have to stay
// equal to SocketOffsetBit and MaxVelocityZTiltBit, and a new value needs a bit of its own.
FPlayerFollowCameraPresetTweakables::FPlayerFollowCameraPresetTweakables(int32 Preset, const FVector& InSocketOffset, const FVector& InTraceStartLocation,
	float InTargetDistance, float InTraceRadius, float InTrackingSpeedXY, float InTrackingSpeedZ, float InTraceYawMod, float InTracePitchMod, float InFOV,
	float InMaxVelocityZTilt, uint32 OverrideFlags)
	: PRESET_VALUE(SocketOffset, "socket_offset", FVector, InSocketOffset, -1000.f, 1000.f, 0)
	, PRESET_VALUE(TraceStartLocation, "trace_start_location", FVector, InTraceStartLocation, -1000.f, 1000.f, 1)
	, PRESET_VALUE(TargetDistance, "target_distance", float, InTargetDistance, 0.1f, 10000.f, 2)
	, PRESET_VALUE(TraceRadius, "trace_radius", float, InTraceRadius, 0.1f, 10000.f, 3)
	, PRESET_VALUE(CharacterTrackingSpeedXY, "character_tracking_speedXY", float, InTrackingSpeedXY, 0.1f, 100.f, 4)
	, PRESET_VALUE(CharacterTrackingSpeedZ, "character_tracking_speedZ", float, InTrackingSpeedZ, 0.1f, 100.f, 5)
	, PRESET_VALUE(TraceYawMod, "trace_yaw_mod", float, InTraceYawMod, -180.f, 180.f, 6)
	, PRESET_VALUE(TracePitchMod, "trace_pitch_mod", float, InTracePitchMod, -180.f, 180.f, 7)
	, PRESET_VALUE(FOV, "fov", float, InFOV, 0.f, 180.f, 8)
	, PRESET_VALUE(MaxVelocityZTilt, "max_velocityz_tilt", float, InMaxVelocityZTilt, 0.f, 90.f, 9)
{
}

#undef PRESET_VALUE

namespace PlayerCameraTweakables
{
	// Presets 1 to 5 take preset 0's values unless their flag says otherwise.
	FPlayerFollowCameraPresetTweakables Presets[NumPresets] = {
		{0, FVector(245.f, 144.f, 38.f), FVector(8.f, 0.f, 70.f), 600.f, 10.f, 20.f, 20.f, 16.f, -1.f, 90.f, 10.f, 0u},
		{1, FVector(0.f, -20.f, -25.f), FVector(0.f, 0.f, 100.f), 150.f, 10.f, 50.f, 50.f, -25.f, 0.f, 90.f, 0.f, MaxVelocityZTiltBit},
		{2, FVector(0.f, 0.f, 45.f), FVector(0.f, 0.f, 25.f), 600.f, 10.f, 20.f, 20.f, 0.f, 0.f, 90.f, 10.f, 0u},
		{3, FVector(245.f, 144.f, 38.f), FVector(8.f, 0.f, 25.f), 600.f, 10.f, 50.f, 50.f, 16.f, -1.f, 78.f, 0.f, MaxVelocityZTiltBit},
		{4, FVector(0.f, 60.f, 30.f), FVector(0.f, 0.f, 100.f), 150.f, 10.f, 20.f, 20.f, 0.f, 0.f, 120.f, 10.f, 0u},
		{5, FVector(-500.f, 0.f, 30.f), FVector(0.f, 0.f, 100.f), 150.f, 10.f, 20.f, 20.f, 0.f, 0.f, 90.f, 10.f, SocketOffsetBit},
	};

	TZRNTweakable<float> AimPitchMin(TEXT("corvain__player_camera__aim_pitch_min"), -85.f, true, -90.f, 90.f);
	TZRNTweakable<float> AimPitchMax(TEXT("corvain__player_camera__aim_pitch_max"), 85.f, true, -90.f, 90.f);
	TZRNTweakable<float> CollisionZoomInSpeed(TEXT("corvain__player_camera__collision_zoom_in_speed"), 0.f, true, 0.f, 100.f);
	TZRNTweakable<float> CollisionZoomOutSpeed(TEXT("corvain__player_camera__collision_zoom_out_speed"), 5.f, true, 0.f, 100.f);
	TZRNTweakable<float> AdjustYawMax(TEXT("corvain__player_camera__adjust_yaw_max"), -20.f, true, -180.f, 180.f);
	TZRNTweakable<float> AdjustPitchMax(TEXT("corvain__player_camera__adjust_pitch_max"), -20.f, true, -180.f, 180.f);
	TZRNTweakable<float> AdjustInterpSpeed(TEXT("corvain__player_camera__adjust_interp_speed"), 50.f, true, 0.f, 100.f);
	TZRNTweakable<float> VelocityZTiltInterpSpeedIncrease(TEXT("corvain__player_camera__velocityz_tilt_interp_speed_increase"), 5.f, true, 0.f, 100.f);
	TZRNTweakable<float> VelocityZTiltInterpSpeedDecrease(TEXT("corvain__player_camera__velocityz_tilt_interp_speed_decrease"), 2.f, true, 0.f, 100.f);
	// A boolean has no range, so both limits are passed as 0, as for the preset flags.
	TZRNTweakable<bool> StartTraceFromPlayerCollision(TEXT("corvain__player_camera__start_trace_from_player_collision"), true, true, 0.f, 0.f);
	TZRNTweakable<float> DebugDrawDuration(TEXT("corvain__player_camera__debug_draw_duration"), 0.0001f, true, -1.f, 5.f);

	// The limits 0 to 5 are the valid indices of Presets and have to be changed by hand along with
	// NumPresets. By default preset 2 is chosen by none of these selectors.
	TZRNTweakable<int32> PresetNormal(TEXT("corvain__player_camera__preset__normal"), 0, true, 0.f, 5.f);
	// The lower limit of -1 admits a negative speed for preset changes, while the camera's other
	// interpolation speeds stop at 0.
	TZRNTweakable<float> PresetNormalInterpSpeed(TEXT("corvain__player_camera__preset__normal_interp_speed"), 0.5f, true, -1.f, 100.f);
	TZRNTweakable<int32> PresetFirefight(TEXT("corvain__player_camera__preset__firefight"), 3, true, 0.f, 5.f);
	TZRNTweakable<float> PresetFirefightInterpSpeed(TEXT("corvain__player_camera__preset__firefight_interp_speed"), 8.f, true, -1.f, 100.f);
	TZRNTweakable<int32> PresetAiming(TEXT("corvain__player_camera__preset__aiming"), 1, true, 0.f, 5.f);
	TZRNTweakable<float> PresetAimingInterpSpeed(TEXT("corvain__player_camera__preset__aiming_interp_speed"), 20.f, true, -1.f, 100.f);
	TZRNTweakable<int32> PresetSprint(TEXT("corvain__player_camera__preset__sprint"), 4, true, 0.f, 5.f);
	TZRNTweakable<float> PresetSprintInterpSpeed(TEXT("corvain__player_camera__preset__sprint_interp_speed"), 2.f, true, -1.f, 100.f);
	TZRNTweakable<float> PresetSprintToNormalInterpSpeed(TEXT("corvain__player_camera__preset__sprint_to_normal_interp_speed"), 1.f, true, -1.f, 100.f);
	TZRNTweakable<float> PresetNormalReturnTime(TEXT("corvain__player_camera__preset__normal_return_time"), 3.f, true, 0.f, 100.f);
	// -1 lies below the first preset, so the default names no preset at all.
	TZRNTweakable<int32> PresetOverride(TEXT("corvain__player_camera__preset__override"), -1, true, -1.f, 5.f);
	TZRNTweakable<bool> PresetOverridesChanged(TEXT("corvain__player_camera__preset__overrides_changed"), false, true, 0.f, 0.f, EZRNTweakableType::Trigger);
	TZRNTweakable<int32> PresetHookshot(TEXT("corvain__player_camera__preset__hookshot"), 5, true, 0.f, 5.f);
	TZRNTweakable<float> PresetHookshotInterpSpeed(TEXT("corvain__player_camera__preset__hookshot_interp_speed"), 1.f, true, -1.f, 100.f);
	TZRNTweakable<float> PresetHookshotToNormalInterpSpeed(TEXT("corvain__player_camera__preset__hookshot_to_normal_interp_speed"), 3.5f, true, -1.f, 100.f);
	TZRNTweakable<float> PresetHookshotToNormalBeginPhase(TEXT("corvain__player_camera__preset__hookshot_to_normal_begin_phase"), 0.8f, true, 0.f, 1.f);
	TZRNTweakable<float> PresetNormalReturnTimeFast(TEXT("corvain__player_camera__preset__normal_return_time_fast"), 8.f, true, 0.f, 100.f);

	TZRNTweakable<float> EnemiesAroundDistanceCheck(TEXT("corvain__player_camera__enemies_around__distance_check"), 1800.f, true, 0.f, 5000.f);
	// Added once for each enemy past the alert state. With the defaults, four such enemies ahead
	// and two straight behind weigh 4 + 2 × 1.5 = 7, which is (7 - 1) / (10 - 1), about 0.67, of
	// the full threat before the curve.
	TZRNTweakable<float> EnemiesAroundWeightNormal(TEXT("corvain__player_camera__enemies_around__weight_normal"), 1.f, true, 0.f, 1.f);
	// At 0 the threat code skips the direction test, and every counted enemy weighs the same.
	TZRNTweakable<float> EnemiesAroundWeightForBehind(TEXT("corvain__player_camera__enemies_around__weight_for_behind"), 0.5f, true, 0.f, 1.f);
	// At 0 there is no smoothing: FInterpTo then returns its target at once.
	TZRNTweakable<float> EnemiesAroundWeightInterpSpeed(TEXT("corvain__player_camera__enemies_around__weight_interp_speed"), 2.f, true, 0.f, 100.f);
	// The smoothed weight has to exceed this, so one enemy ahead, settled at a weight of 1, gives
	// an alpha of 0 before the curve.
	TZRNTweakable<float> EnemiesAroundMinWeight(TEXT("corvain__player_camera__enemies_around__min_weight"), 1.f, true, 1.f, 20.f);
	TZRNTweakable<float> EnemiesAroundMaxWeight(TEXT("corvain__player_camera__enemies_around__max_weight"), 10.f, true, 1.f, 20.f);
	// Added to the active preset's own distance, not to the current one, so repeated frames do not
	// pile it up: preset 0 at full threat aims for 600 + 160 = 760.
	TZRNTweakable<float> EnemiesAroundTargetDistanceOffset(TEXT("corvain__player_camera__enemies_around__target_distance_offset"), 160.f, true, -1000.f, 1000.f);
	TZRNTweakable<float> EnemiesAroundFovOffset(TEXT("corvain__player_camera__enemies_around__fov_offset"), 5.f, true, -100.f, 100.f);
	TZRNTweakable<bool> LowHealthModeEnable(TEXT("corvain__player_camera__low_health_mode__enable"), true, true, 0.f, 0.f);
	TZRNTweakable<float> LowHealthModePostProcessBlend(TEXT("corvain__player_camera__low_health_mode__post_process_blend"), 1.f, true, 0.f, 1.f);
	TZRNTweakable<float> LowHealthModePostProcessBlendLerpTime(TEXT("corvain__player_camera__low_health_mode__post_process_blend_lerp_time"), 1.f, true, 0.f, 10.f);
	TZRNTweakable<float> LowHealthModePostProcessDuration(TEXT("corvain__player_camera__low_health_mode__post_process_duration"), 0.f, true, 0.f, 100.f);
	TZRNTweakable<bool> LowHealthModeDebugToggle(TEXT("corvain__player_camera__low_health_mode__debug_toggle"), false, true, 0.f, 0.f, EZRNTweakableType::Trigger);
}
