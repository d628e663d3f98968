/*
 * Defines the hook shot's tunable values at namespace scope, so each is constructed during static
 * initialisation with its text key, default and bounds. Other code reaches them through extern
 * declarations. Construction order between translation units is unspecified, so another static
 * initialiser must not read them.
 */
#include "Game/Components/HookShotTweakables.h"

namespace HookShotTweakables
{
	// The bool entries take the same five constructor arguments as the float ones, so they share
	// this pair for the last two.
	constexpr float BoolMin = -1000.f;
	constexpr float BoolMax = 1000.f;

	TZRNTweakable<float> BeginTime(TEXT("corvain__player__hookshot__begin_time"), 0.3f, true, 0.f, 5.f);
	TZRNTweakable<float> MinDuration(TEXT("corvain__player__hookshot__min_duration"), 0.41f, true, 0.f, 3.f);
	// The lower bound is 1 here, while the two durations above accept 0.
	TZRNTweakable<float> Speed(TEXT("corvain__player__hookshot__speed"), 4500.f, true, 1.f, 8000.f);
	TZRNTweakable<float> SpeedInterpSpeed(TEXT("corvain__player__hookshot__speed_interp_speed"), 5.f, true, 1.f, 50.f);
	TZRNTweakable<float> KeepEndVelocityMult(TEXT("corvain__player__hookshot__keep_end_velocity_mult"), 0.7f, true, 0.f, 1.f);
	TZRNTweakable<float> MeshOffsetMomentumMult(TEXT("corvain__player__hookshot__mesh_offset__momentum_mult"), 1.f, true, 0.f, 1.f);
	TZRNTweakable<float> MeshOffsetMaxVelocity(TEXT("corvain__player__hookshot__mesh_offset__max_velocity"), 500.f, true, 0.f, 1000.f);
	TZRNTweakable<bool> MeshOffsetCheckCollisions(TEXT("corvain__player__hookshot__mesh_offset__check_collisions"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> MarkBadScoreAsInactive(TEXT("corvain__player__hookshot__mark_bad_score_as_inactive"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> OverrideTraceToAimTrace(TEXT("corvain__player__hookshot__override_trace_to_aim_trace"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> UsesLosCheck(TEXT("corvain__player__hookshot__uses_los_check"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> UsesLosCheckWallTrace(TEXT("corvain__player__hookshot__uses_los_check_wall_trace"), true, true, BoolMin, BoolMax);
}
