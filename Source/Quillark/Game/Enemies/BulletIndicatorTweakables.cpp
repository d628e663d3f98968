#include "Game/Enemies/BulletIndicatorTweakables.h"

namespace BulletIndicatorTweakables
{
	TZRNTweakable<bool> DrawIndicatorMeshes(TEXT("corvain__player__bullet_indicator__draw_indicator_meshes"), true, true, 0.f, 1.f);
	TZRNTweakable<float> VerticalPlacementOffset(TEXT("corvain__player__bullet_indicator__vertical_placement_offset"), 0.f, true, -100.f, 100.f);
	TZRNTweakable<float> VerticalPlacementScale(TEXT("corvain__player__bullet_indicator__vertical_placement_scale"), 1.f, true, 0.01f, 1.f);
	TZRNTweakable<float> DistanceOffset(TEXT("corvain__player__bullet_indicator__distance_offset"), 0.f, true, -100.f, 100.f);
	TZRNTweakable<FVector> ScaleOffset(TEXT("corvain__player__bullet_indicator__scale_offset"), FVector(1.f, 1.f, 1.f), true, 0.01f, 2.f);
}
