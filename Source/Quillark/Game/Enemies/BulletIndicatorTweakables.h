#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The bullet indicator's tuning values, registered when the module loads and read every tick.
namespace BulletIndicatorTweakables
{
	extern QUILLARK_API TZRNTweakable<bool> DrawIndicatorMeshes;
	// Added to each coordinate of the markers' centre.
	extern QUILLARK_API TZRNTweakable<float> VerticalPlacementOffset;
	// Flattens the height of a threat's direction.
	extern QUILLARK_API TZRNTweakable<float> VerticalPlacementScale;
	// Added to the markers' distance from the centre.
	extern QUILLARK_API TZRNTweakable<float> DistanceOffset;
	extern QUILLARK_API TZRNTweakable<FVector> ScaleOffset;
	// The trajectory lines' switch and colours (with and without a hit).
	extern QUILLARK_API TZRNTweakable<bool> DrawTrajectoryLines;
	extern QUILLARK_API TZRNTweakable<FLinearColor> TrajectoryLinesColorHit;
	extern QUILLARK_API TZRNTweakable<FLinearColor> TrajectoryLinesColorNoHit;
	// Registered for content; no code reads them.
	extern QUILLARK_API TZRNTweakable<bool> DrawDebug;
	extern QUILLARK_API TZRNTweakable<bool> IgnoreOnScreen;
	extern QUILLARK_API TZRNTweakable<bool> TrajectoryLinesOnlyHits;
	extern QUILLARK_API TZRNTweakable<float> TrajectoryLinesWidth;
	extern QUILLARK_API TZRNTweakable<float> WarningTime;
}
