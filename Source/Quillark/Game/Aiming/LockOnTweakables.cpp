/*
 * Defines the lock-on's tuning objects in two groups: the lock itself, registered under a player
 * prefix, and the camera that follows it, under a camera prefix. Both groups are built when the
 * module loads, in the order written here. Some camera entries carry "new_" in their registered
 * name but not in their C++ name, so search for the string when looking one up. Similar values in
 * the two groups are separate objects and must be changed separately.
 */
#include "Game/Aiming/LockOnTweakables.h"

namespace LockOnTweakables
{
	// This switch and the two input switches below all start off.
	TZRNTweakable<bool> Enabled(TEXT("corvain__player__lock_on__enabled"), false, true, 0.f, 0.f);
	TZRNTweakable<bool> AllowTrigger(TEXT("corvain__player__lock_on__allow_trigger"), false, true, 0.f, 0.f);
	TZRNTweakable<bool> AllowToggleR3(TEXT("corvain__player__lock_on__allow_toggle_r3"), false, true, 0.f, 0.f);
	// The upper bound of 60 is wide; the starting value of half a second is 30 frames at 60 frames
	// a second.
	TZRNTweakable<float> HybridHoldTime(TEXT("corvain__player__lock_on__hybrid_hold_time"), 0.5f, true, 0.f, 60.f);
	TZRNTweakable<float> LockTryTime(TEXT("corvain__player__lock_on__lock_try_time"), 0.2f, true, 0.f, 10.f);
	TZRNTweakable<bool> UseCameraLock(TEXT("corvain__player__lock_on__use_camera_lock"), true, true, 0.f, 0.f);
	TZRNTweakable<float> LockLerpSpeedFirst(TEXT("corvain__player__lock_on__lock_lerp_speed_first"), 45.f, true, 1.f, 100.f);
	// Starts a little below LockLerpSpeedFirst, 38 against 45, with the same bounds.
	TZRNTweakable<float> LockLerpSpeedSwitch(TEXT("corvain__player__lock_on__lock_lerp_speed_switch"), 38.f, true, 1.f, 100.f);
	// Keep it at or below LockLerpDurationMax: the two share the same bounds, which do not order
	// the pair. The 0.001 floor keeps a division by the duration defined.
	TZRNTweakable<float> LockLerpDurationMin(TEXT("corvain__player__lock_on__lock_lerp_duration_min"), 0.17f, true, 0.001f, 2.f);
	TZRNTweakable<float> LockLerpDurationMax(TEXT("corvain__player__lock_on__lock_lerp_duration_max"), 0.32f, true, 0.001f, 2.f);
	// Has the same start and bounds as CameraTrackInterpSpeed, yet changing one leaves the other
	// as it was.
	TZRNTweakable<float> TrackInterpSpeed(TEXT("corvain__player__lock_on__track_interp_speed"), 175.f, true, 0.1f, 360.f);
	TZRNTweakable<bool> BreakIfTooFar(TEXT("corvain__player__lock_on__break_if_too_far"), true, true, 0.f, 0.f);
	// In centimetres 9500 is 95 m, which is 15 m less than the starting MaxDistanceAimAssist of
	// 110 m.
	TZRNTweakable<float> BreakDistance(TEXT("corvain__player__lock_on__break_distance"), 9500.f, true, 0.f, 10000.f);
	TZRNTweakable<bool> BreakIfNoLos(TEXT("corvain__player__lock_on__break_if_no_los"), true, true, 0.f, 0.f);
	// At 60 frames a second, the starting value spans 60 frames.
	TZRNTweakable<float> BreakIfNoLosDuration(TEXT("corvain__player__lock_on__break_if_no_los_duration"), 1.f, true, 0.f, 10.f);
	TZRNTweakable<bool> BreakIfTargetTooFast(TEXT("corvain__player__lock_on__break_if_target_too_fast"), false, true, 0.f, 0.f);
	// Goes with the switch above, which starts off, so raising or lowering this number alone does
	// not turn that switch on.
	TZRNTweakable<float> BreakIfTargetTooFastAngVel(TEXT("corvain__player__lock_on__break_if_target_too_fast_angvel"), 2300.f, true, 0.1f, 5000.f);
	TZRNTweakable<bool> StopLockingWhenTargetLost(TEXT("corvain__player__lock_on__stop_locking_when_target_lost"), true, true, 0.f, 0.f);
	TZRNTweakable<float> ManualOffsetMax(TEXT("corvain__player__lock_on__manual_offset_max"), 150.f, true, 0.f, 300.f);
	// Holds two thresholds, 0.75 and 0.8, in one vector, while the bounds are single numbers.
	TZRNTweakable<FVector2D> TriggerDeadzones(TEXT("corvain__player__lock_on__trigger_deadzones"), FVector2D(0.75f, 0.8f), true, 0.f, 1.f);

	// The soft margins start at 0.5 and the hard ones at 0.15 on both axes; X and Y are separate
	// entries, so a symmetric change needs both edited.
	TZRNTweakable<float> CameraMarginSoftX(TEXT("corvain__camera__lock_on__new_margin_soft_x"), 0.5f, true, 0.f, 1.f);
	TZRNTweakable<float> CameraMarginSoftY(TEXT("corvain__camera__lock_on__new_margin_soft_y"), 0.5f, true, 0.f, 1.f);
	TZRNTweakable<float> CameraMarginHardX(TEXT("corvain__camera__lock_on__new_margin_hard_x"), 0.15f, true, 0.f, 1.f);
	TZRNTweakable<float> CameraMarginHardY(TEXT("corvain__camera__lock_on__new_margin_hard_y"), 0.15f, true, 0.f, 1.f);
	// Starts at the same 5 as the hard margin's speed, so the two margins differ only in size
	// until one speed is changed.
	TZRNTweakable<float> CameraMarginSoftInterpSpeed(TEXT("corvain__camera__lock_on__margin_soft_interp_speed"), 5.f, true, 0.f, 10.f);
	TZRNTweakable<float> CameraMarginHardInterpSpeed(TEXT("corvain__camera__lock_on__margin_hard_interp_speed"), 5.f, true, 0.f, 10.f);
	TZRNTweakable<float> CameraSpeedSoft(TEXT("corvain__camera__lock_on__new_speed_soft"), 5.f, true, 0.1f, 100.f);
	TZRNTweakable<float> CameraInputDuration(TEXT("corvain__camera__lock_on__new_input_duration"), 0.5f, true, 0.f, 10.f);
	// At 1, a multiplier leaves its input unchanged; the bounds let it weaken pitch down to 0 but
	// not strengthen it.
	TZRNTweakable<float> CameraPitchMultiplier(TEXT("corvain__camera__lock_on__new_pitch_multiplier"), 1.f, true, 0.f, 1.f);
	TZRNTweakable<float> CameraYawMultiplier(TEXT("corvain__camera__lock_on__new_yaw_multiplier"), 1.f, true, 0.f, 1.f);
	TZRNTweakable<bool> CameraTrackTurnEnabled(TEXT("corvain__camera__lock_on__track_turn_enabled"), true, true, 0.f, 0.f);
	TZRNTweakable<float> CameraTrackInterpSpeed(TEXT("corvain__camera__lock_on__track_interp_speed"), 175.f, true, 0.1f, 360.f);
	TZRNTweakable<bool> CameraTopModEnabled(TEXT("corvain__camera__lock_on__top_mod_enabled"), true, true, 0.f, 0.f);
	TZRNTweakable<float> CameraTopModMinAngle(TEXT("corvain__camera__lock_on__top_mod_min_angle"), 10.f, true, 0.f, 90.f);
	// A distance of 200 times 0.5 gives 100, the starting CameraMaxSocketOffsetZ, so raise both if
	// a larger offset is wanted.
	TZRNTweakable<float> CameraDistanceToSocketOffsetZ(TEXT("corvain__camera__lock_on__distance_to_socket_offset_z"), 0.5f, true, 0.f, 2.f);
	TZRNTweakable<float> CameraMaxSocketOffsetZ(TEXT("corvain__camera__lock_on__max_socket_offset_z"), 100.f, true, 0.f, 1000.f);
	TZRNTweakable<float> CameraMaxArmLength(TEXT("corvain__camera__lock_on__max_arm_length"), 200.f, true, 0.f, 1000.f);
	// Despite the names, this is the smaller number of the pair. For unit vectors -1 means
	// opposite directions, and the 0.3 of CameraPitchTurnMinDot an angle of about 72.5 degrees, so
	// do not pass the two as an ordinary minimum and maximum.
	TZRNTweakable<float> CameraPitchTurnMaxDot(TEXT("corvain__camera__lock_on__pitch_turn_max_dot"), -1.f, true, -1.f, 1.f);
	TZRNTweakable<float> CameraPitchTurnMinDot(TEXT("corvain__camera__lock_on__pitch_turn_min_dot"), 0.3f, true, -1.f, 1.f);
	// The starting value is small but not zero; the bounds do allow zero, so a reader that divides
	// by it must handle that case.
	TZRNTweakable<float> CameraPitchTurnMinDistanceX(TEXT("corvain__camera__lock_on__pitch_turn_min_distance_x"), 0.01f, true, 0.f, 2.f);
	TZRNTweakable<float> CameraPitchTurnYawInterpSpeed(TEXT("corvain__camera__lock_on__pitch_turn_yaw_interp_speed"), 5.f, true, 0.f, 1000.f);
	// Keep it at or below CameraPitchTurnYawMaxSpeed, which starts four times higher at 20; the
	// bounds are equal and do not enforce the order.
	TZRNTweakable<float> CameraPitchTurnYawMinSpeed(TEXT("corvain__camera__lock_on__pitch_turn_yaw_min_speed"), 5.f, true, 0.f, 10000.f);
	TZRNTweakable<float> CameraPitchTurnYawMaxSpeed(TEXT("corvain__camera__lock_on__pitch_turn_yaw_max_speed"), 20.f, true, 0.f, 10000.f);
}
