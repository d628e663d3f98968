/*
 * Defines the tweakables that the header declares, each with its name in the tweakables file, a
 * starting value and a pair of limits. They are objects at namespace scope, built during static
 * initialisation, so another source file's static initialiser cannot count on them being ready.
 */
#include "Game/Biomes/PlayerEnvironmentTweakables.h"

namespace PlayerEnvironmentTweakables
{
	TZRNTweakable<bool> SlopeFwdTracesActive(TEXT("corvain__player__env_info__slope_fwd__traces_active"), false, true, -1000.0f, 1000.0f);
	TZRNTweakable<float> SlopeFwdTracesMinDistanceFirst(TEXT("corvain__player__env_info__slope_fwd__traces_min_distance_first"), 75.0f, true, 0.001f, 100.0f);
	// Both limits are twice those of the first distance; the two time values further down are
	// paired the same way.
	TZRNTweakable<float> SlopeFwdTracesMinDistanceSecond(TEXT("corvain__player__env_info__slope_fwd__traces_min_distance_second"), 85.0f, true, 0.002f, 200.0f);
	TZRNTweakable<bool> SlopeFwdTracesUseIkTraceChannel(TEXT("corvain__player__env_info__slope_fwd__traces_use_ik_trace_channel"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<bool> SlopeFwdTracesVelocityBasedActive(
		TEXT("corvain__player__env_info__slope_fwd__traces_velocity_based_active"), true, true, -1000.0f, 1000.0f);
	TZRNTweakable<float> SlopeFwdTracesVelocityBasedTimeFirst(
		TEXT("corvain__player__env_info__slope_fwd__traces_velocity_based_time_first"), 0.2f, true, 0.001f, 1.0f);
	TZRNTweakable<float> SlopeFwdTracesVelocityBasedTimeSecond(
		TEXT("corvain__player__env_info__slope_fwd__traces_velocity_based_time_second"), 0.4f, true, 0.002f, 2.0f);
	TZRNTweakable<bool> EnvInfoUpdateInPostPhysics(TEXT("corvain__player__env_info__update_in_post_physics"), false, true, -1000.0f, 1000.0f);
	// With these values the effect at 0.7 and the mesh at 1.8 both fall within the arrive time of
	// 3.9, as the hide delay of 1.2 falls within the depart time of 3.5. They are separate
	// numbers, so changing one moves none of the others.
	TZRNTweakable<float> TeleportArriveDelayUntilShowEffect(TEXT("corvain__player__teleport__arrive_delay_until_show_effect"), 0.7f, true, 0.0f, 10.0f);
	TZRNTweakable<float> TeleportArriveDelayUntilShowMesh(TEXT("corvain__player__teleport__arrive_delay_until_show_mesh"), 1.8f, true, 0.0f, 10.0f);
	TZRNTweakable<float> TeleportArriveTime(TEXT("corvain__player__teleport__arrive_time"), 3.9f, true, 0.0f, 10.0f);
	TZRNTweakable<float> TeleportDepartDelayUntilHideMesh(TEXT("corvain__player__teleport__depart_delay_until_hide_mesh"), 1.2f, true, 0.0f, 10.0f);
	TZRNTweakable<float> TeleportDepartTime(TEXT("corvain__player__teleport__depart_time"), 3.5f, true, 0.0f, 10.0f);
	// Starts below 0, so rain is not overridden until someone sets a value from 0 to 1.
	TZRNTweakable<float> DebugForceRainIntensity(TEXT("corvain__debug__force_rain_intensity"), -1.0f, true, -1.0f, 1.0f);
}
