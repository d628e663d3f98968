/*
 * Defines the indicator's tuning values, each registered under a text name with a starting value
 * and a range. UThreatIndicatorComponent reads the first nine through Get() as it ticks, so a
 * change to one of those takes effect without a restart.
 */
#include "Game/Enemies/ThreatIndicatorTweakables.h"

namespace ThreatIndicatorTweakables
{
	namespace
	{
		// The switches are registered with a wide range, which no bool reads.
		constexpr float BoolMin = -1000.f;
		constexpr float BoolMax = 1000.f;
	}

	// When off, levels are no longer smoothed or written to the collection, and existing markers
	// fade out.
	TZRNTweakable<bool> Enabled(TEXT("corvain__player__enemy_indicator__enabled"), true, true, BoolMin, BoolMax);
	// Starts off, so no markers are made until it is switched on. The ring takes its opacity from
	// the markers and therefore depends on this switch as well.
	TZRNTweakable<bool> UseMeshes(TEXT("corvain__player__enemy_indicator__use_meshes"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> RingEnabled(TEXT("corvain__player__enemy_indicator__ring_enabled"), true, true, BoolMin, BoolMax);
	TZRNTweakable<int32> RingMeshCount(TEXT("corvain__player__enemy_indicator__ring_mesh_count"), 100, true, 0.f, 400.f);
	TZRNTweakable<float> RingMeshScale(TEXT("corvain__player__enemy_indicator__ring_mesh_scale"), 0.02f, true, 0.f, 1.f);
	// Both heights start at 0, so camera pitch moves nothing until they differ. With 0 and 100, a
	// pitch halfway between the two below gives 50.
	TZRNTweakable<int32> VerticalOffset(TEXT("corvain__player__enemy_indicator__vertical_offset"), 0, true, -150.f, 150.f);
	TZRNTweakable<int32> VerticalOffsetUp(TEXT("corvain__player__enemy_indicator__vertical_offset_up"), 0, true, -150.f, 150.f);
	TZRNTweakable<float> VerticalOffsetUpCameraPitchBegin(TEXT("corvain__player__enemy_indicator__vertical_offset_up_camera_pitch_begin"), 20.f, true, -90.f, 90.f);
	TZRNTweakable<float> VerticalOffsetUpCameraPitchEnd(TEXT("corvain__player__enemy_indicator__vertical_offset_up_camera_pitch_end"), 45.f, true, -90.f, 90.f);
	TZRNTweakable<float> HideCameraAngle(TEXT("corvain__player__enemy_indicator__hide_camera_angle"), 180.f, true, 0.f, 360.f);
	TZRNTweakable<bool> IncludeOnscreen(TEXT("corvain__player__enemy_indicator__include_onscreen"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> OnlyAttacking(TEXT("corvain__player__enemy_indicator__only_attacking"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> OnlyAttackingIfAny(TEXT("corvain__player__enemy_indicator__only_attacking_if_any"), false, true, BoolMin, BoolMax);
	TZRNTweakable<float> ScaleModAttacking(TEXT("corvain__player__enemy_indicator__scale_mod_attacking"), 0.4f, true, -2.f, 2.f);
	TZRNTweakable<float> ScaleModNotAttacking(TEXT("corvain__player__enemy_indicator__scale_mod_not_attacking"), -0.5f, true, -2.f, 2.f);
	TZRNTweakable<bool> StateInterpolation(TEXT("corvain__player__enemy_indicator__state_interpolation"), false, true, BoolMin, BoolMax);
}
