#pragma once

#include "CoreMinimal.h"
#include "Math/Matrix.h"

// What a view projects with: where it looks from, its rotation (world axes turned so that X is
// right, Y up and Z forward) and its projection. A point P lands at P * ViewProjection in clip
// space: x / w and y / w run from -1 to 1 across the view (y up), and w > 0 ahead of it.
struct ENGINE_API FSceneViewProjectionData
{
	FVector ViewOrigin = FVector::ZeroVector;
	FMatrix ViewRotationMatrix;
	FMatrix ProjectionMatrix;

	FMatrix ComputeViewProjectionMatrix() const;
};
