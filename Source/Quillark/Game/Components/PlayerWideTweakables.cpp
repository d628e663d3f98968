#include "Game/Components/PlayerWideTweakables.h"

namespace PlayerWideTweakables
{
	// The registry's filler range of the bools.
	constexpr float BoolMin = -1000.f;
	constexpr float BoolMax = 1000.f;

	TZRNTweakable<float> AbilitiesInputQueueDuration(TEXT("corvain__player__abilities_input_queue_duration"), 0.2f, true, 0.f, 5.f);
	TZRNTweakable<float> DamageInvulnerabilityTime(TEXT("corvain__player__damage_invulnerability_time"), 2.f, true, 0.01f, 60.f);
	TZRNTweakable<float> DamageInvulnerabilityTimeLight(TEXT("corvain__player__damage_invulnerability_time_light"), 0.f, true, 0.f, 60.f);
	TZRNTweakable<float> DamageInvulnerabilityTimeMedium(TEXT("corvain__player__damage_invulnerability_time_medium"), 0.f, true, 0.f, 60.f);
	TZRNTweakable<float> DamageInvulnerabilityTimeHeavy(TEXT("corvain__player__damage_invulnerability_time_heavy"), 1.f, true, 0.f, 60.f);
	TZRNTweakable<float> MaxHealthMax(TEXT("corvain__player__max_health_max"), 9.f, true, 3.f, 20.f);
	// Debug toggles: not overridable from the tweakables file.
	TZRNTweakable<bool> InfiniteAmmo(TEXT("corvain__player__infinite_ammo"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> GodMode(TEXT("corvain__player__god_mode"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> DemigodMode(TEXT("corvain__player__demigod_mode"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> DuodemigodMode(TEXT("corvain__player__duodemigod_mode"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> HideGodMode(TEXT("corvain__player__hide_god_mode"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> OneshotMode(TEXT("corvain__player__oneshot_mode"), false, false, BoolMin, BoolMax);
	TZRNTweakable<FLinearColor> FullscreenTint(TEXT("corvain__player__fullscreen_tint"), FLinearColor(0.f, 0.f, 0.f, 0.f), true, BoolMin, BoolMax);
	TZRNTweakable<float> RespawnImmobilityTime(TEXT("corvain__player__respawn_immobility_time"), 1.f, true, 0.f, 10.f);
	TZRNTweakable<float> RespawnInvulnerabilityTime(TEXT("corvain__player__respawn_invulnerability_time"), 2.f, true, 0.f, 10.f);
	TZRNTweakable<float> MotionWarpDebugDrawDuration(TEXT("corvain__player__motion_warp__debug_draw_duration"), -1.f, true, 0.f, 60.f);
	TZRNTweakable<float> MotionWarpDebugDrawThickness(TEXT("corvain__player__motion_warp__debug_draw_thickness"), 1.f, true, 0.f, 5.f);
	TZRNTweakable<bool> VaultDebugDisableVault(TEXT("corvain__player__vault__debug_disable_vault"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> VaultGroundVaultingEnabled(TEXT("corvain__player__vault__ground_vaulting_enabled"), false, true, BoolMin, BoolMax);
	TZRNTweakable<float> VaultDetectZVelMin(TEXT("corvain__player__vault__detect__z_vel_min"), -9000.f, true, -10000.f, 0.f);
	TZRNTweakable<float> VaultDetectZVelMax(TEXT("corvain__player__vault__detect__z_vel_max"), 2000.f, true, 0.f, 2000.f);
	TZRNTweakable<float> VaultDetectMaxRealizedVelZ(TEXT("corvain__player__vault__detect__max_realized_vel_z"), 500.f, true, 0.f, 2000.f);
	TZRNTweakable<int32> VaultDetectSearchIterations(TEXT("corvain__player__vault__detect__search_iterations"), 2, true, 2.f, 8.f);
	TZRNTweakable<float> VaultDetectSearchAngle(TEXT("corvain__player__vault__detect__search_angle"), 60.f, true, 0.f, 360.f);
	TZRNTweakable<float> VaultDetectTraceDistance(TEXT("corvain__player__vault__detect__trace_distance"), 15.f, true, 0.f, 300.f);
	TZRNTweakable<float> VaultDetectMinSize(TEXT("corvain__player__vault__detect__min_size"), 25.f, true, 0.f, 300.f);
	TZRNTweakable<float> VaultDetectHeightFallingMax(TEXT("corvain__player__vault__detect__height_falling_max"), 0.995f, true, 0.5f, 1.f);
	TZRNTweakable<float> VaultDetectHeightGroundedMax(TEXT("corvain__player__vault__detect__height_grounded_max"), 0.6f, true, 0.5f, 1.f);
	TZRNTweakable<float> VaultDetectHeightFallingMin(TEXT("corvain__player__vault__detect__height_falling_min"), 0.01f, true, 0.f, 0.5f);
	TZRNTweakable<float> VaultDetectHeightGroundedMin(TEXT("corvain__player__vault__detect__height_grounded_min"), 0.2f, true, 0.f, 0.5f);
	TZRNTweakable<float> VaultDetectMaxWallFaceAngle(TEXT("corvain__player__vault__detect__max_wall_face_angle"), 35.f, true, 0.f, 90.f);
	TZRNTweakable<float> VaultDetectMinWallNormalHeadingDelta(TEXT("corvain__player__vault__detect__min_wall_normal_heading_delta"), 90.f, true, 0.f, 180.f);
	TZRNTweakable<float> VaultDetectTopAngleReject(TEXT("corvain__player__vault__detect__top_angle_reject"), 30.1f, true, 0.f, 90.01f);
	TZRNTweakable<float> VaultWarpStartPointIntoFuture(TEXT("corvain__player__vault__motion_warping__start_point_into_future"), 0.f, true, 0.f, 1.f);
	TZRNTweakable<float> VaultWarpVelZForHardVault(TEXT("corvain__player__vault__motion_warping__vault_vel_z_for_hard_vault"), -2300.f, true, -4000.f, -1000.f);
	TZRNTweakable<float> VaultWarpHeightForHighVault(TEXT("corvain__player__vault__motion_warping__vault_height_for_high_vault"), 150.f, true, 0.f, 200.f);
	TZRNTweakable<float> VaultWarpHeightForMediumVault(TEXT("corvain__player__vault__motion_warping__vault_height_for_medium_vault"), 100.f, true, 0.f, 200.f);
	TZRNTweakable<float> PingCancelDelay(TEXT("corvain__player__ping__ping_cancel_delay"), 0.5f, true, 0.05f, 3.f);
	TZRNTweakable<float> PingTraceLength(TEXT("corvain__player__ping__ping_trace_length"), 100000.f, true, 0.f, 1000000.f);
	TZRNTweakable<int32> MaxSimultaneousPings(TEXT("corvain__player__ping__max_simultaneous_pings"), 1, true, 0, 10);
	TZRNTweakable<float> TeleportDepartTime(TEXT("corvain__player__teleport__depart_time"), 3.5f, true, 0.f, 10.f);
	TZRNTweakable<float> TeleportDepartDelayUntilHideMesh(TEXT("corvain__player__teleport__depart_delay_until_hide_mesh"), 1.2f, true, 0.f, 10.f);
	TZRNTweakable<float> TeleportArriveTime(TEXT("corvain__player__teleport__arrive_time"), 3.9f, true, 0.f, 10.f);
	TZRNTweakable<float> TeleportArriveDelayUntilShowEffect(TEXT("corvain__player__teleport__arrive_delay_until_show_effect"), 0.7f, true, 0.f, 10.f);
	TZRNTweakable<float> TeleportArriveDelayUntilShowMesh(TEXT("corvain__player__teleport__arrive_delay_until_show_mesh"), 1.8f, true, 0.f, 10.f);
}
