/*
 * Defines the bullet indicator's tuning values as global objects, each with its key, default and
 * range. They are constructed during static initialisation, and C++ sets no order for that between
 * source files, so the constructor of a global elsewhere must not rely on them.
 */
#include "Game/Enemies/BulletIndicatorTweakables.h"

namespace BulletIndicatorTweakables
{
	namespace
	{
		// The wide range the switches and colours are registered with.
		constexpr float WideMin = -1000.f;
		constexpr float WideMax = 1000.f;
	}

	TZRNTweakable<bool> DrawIndicatorMeshes(TEXT("corvain__player__bullet_indicator__draw_indicator_meshes"), true, true, WideMin, WideMax);
	TZRNTweakable<float> VerticalPlacementOffset(TEXT("corvain__player__bullet_indicator__vertical_placement_offset"), 0.f, true, -100.f, 100.f);
	// Within this range a height is kept or flattened, not stretched: 0.25 turns 200 units of
	// height into 50.
	TZRNTweakable<float> VerticalPlacementScale(TEXT("corvain__player__bullet_indicator__vertical_placement_scale"), 1.f, true, 0.01f, 1.f);
	// Added to the indicator offset's X of 75 by default, so -75 puts a marker at the centre and
	// -100 puts it 25 units behind.
	TZRNTweakable<float> DistanceOffset(TEXT("corvain__player__bullet_indicator__distance_offset"), 0.f, true, -100.f, 100.f);
	TZRNTweakable<FVector> ScaleOffset(TEXT("corvain__player__bullet_indicator__scale_offset"), FVector(1.f, 1.f, 1.f), true, 0.01f, 2.f);
	TZRNTweakable<bool> DrawDebug(TEXT("corvain__player__bullet_indicator__draw_debug"), false, true, WideMin, WideMax);
	TZRNTweakable<bool> DrawTrajectoryLines(TEXT("corvain__player__bullet_indicator__draw_trajectory_lines"), false, true, WideMin, WideMax);
	TZRNTweakable<bool> IgnoreOnScreen(TEXT("corvain__player__bullet_indicator__ignore_on_screen"), true, true, WideMin, WideMax);
	TZRNTweakable<FLinearColor> TrajectoryLinesColorHit(TEXT("corvain__player__bullet_indicator__trajectory_lines_color_hit"), FLinearColor(0.95f, 0.61f, 0.07f, 1.f), true, WideMin, WideMax);
	TZRNTweakable<FLinearColor> TrajectoryLinesColorNoHit(TEXT("corvain__player__bullet_indicator__trajectory_lines_color_nohit"), FLinearColor(0.95f, 0.61f, 0.07f, 1.f), true, WideMin, WideMax);
	TZRNTweakable<bool> TrajectoryLinesOnlyHits(TEXT("corvain__player__bullet_indicator__trajectory_lines_only_hits"), false, true, WideMin, WideMax);
	TZRNTweakable<float> TrajectoryLinesWidth(TEXT("corvain__player__bullet_indicator__trajectory_lines_width"), 1.25f, true, 0.01f, 3.f);
	TZRNTweakable<float> WarningTime(TEXT("corvain__player__bullet_indicator__warning_time"), 1.f, true, 0.01f, 5.f);
}
