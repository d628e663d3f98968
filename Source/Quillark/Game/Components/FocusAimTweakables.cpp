/*
 * Defines the values that tune focus aim and its snap, each under a key with a common prefix. The
 * component fetches them through Get when it needs them, so none is stored there.
 */
#include "Game/Components/FocusAimTweakables.h"

// Adjacent literals are joined at compile time, so Key must itself be a string literal: "active"
// becomes corvain__player__focus_aim__active.
#define FOCUS_AIM_NAME(Key) TEXT("corvain__player__focus_aim__" Key)

namespace FocusAimTweakables
{
	TZRNTweakable<bool> Active(FOCUS_AIM_NAME("active"), true, true, 0.f, 0.f);
	TZRNTweakable<bool> ForceWithSuperweapons(FOCUS_AIM_NAME("force_with_superweapons"), true, true, 0.f, 0.f);
	TZRNTweakable<bool> MagnetismActive(FOCUS_AIM_NAME("magnetism_active"), true, true, 0.f, 0.f);
	TZRNTweakable<float> MagnetismInputForgiveness(FOCUS_AIM_NAME("magnetism_input_forgiveness"), 0.2f, true, 0.f, 1.f);
	TZRNTweakable<float> MagnetismLerpDurationMax(FOCUS_AIM_NAME("magnetism_lerp_duration_max"), 0.1823f, true, 0.f, 10.f);
	// A minimum at or above the maximum means that arrival never ends a snap early; it then runs
	// until its time is up or it is cancelled.
	TZRNTweakable<float> MagnetismLerpDurationMin(FOCUS_AIM_NAME("magnetism_lerp_duration_min"), 0.0758f, true, 0.f, 10.f);
	TZRNTweakable<float> MagnetismLerpSpeed(FOCUS_AIM_NAME("magnetism_lerp_speed"), 15.f, true, 0.f, 30.f);
	TZRNTweakable<float> MagnetismCloseEnough(FOCUS_AIM_NAME("magnetism_close_enough"), 0.2f, true, 0.f, 10.f);
	TZRNTweakable<float> MagnetismClearOnInput(FOCUS_AIM_NAME("magnetism_clear_on_input"), 0.15f, true, 0.f, 10.f);
	TZRNTweakable<float> MagnetismReactivationDelay(FOCUS_AIM_NAME("magnetism_reactivation_delay"), 1.5f, true, 0.f, 5.f);
	TZRNTweakable<float> MagnetismTargetMaxDistance(FOCUS_AIM_NAME("magnetism_target_max_distance"), 11000.f, true, 0.f, 15000.f);
	// Share of the radius removed, so 1 shrinks the capsule to its axis.
	TZRNTweakable<float> MagnetismMarginHorizontal(FOCUS_AIM_NAME("magnetism_margin_horizontal"), 0.75f, true, 0.f, 1.f);
	TZRNTweakable<float> MagnetismMarginVertical(FOCUS_AIM_NAME("magnetism_margin_vertical"), 0.2f, true, 0.f, 1.f);
	TZRNTweakable<float> MagnetismOffsetPitch(FOCUS_AIM_NAME("magnetism_offset_pitch"), 0.f, true, -10.f, 10.f);
}

#undef FOCUS_AIM_NAME
