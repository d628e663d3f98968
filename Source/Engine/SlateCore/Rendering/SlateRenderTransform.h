#pragma once

#include "CoreMinimal.h"

/**
 * A 2D affine transform of screen pixels: a 2x2 matrix (scale, shear, rotation) then a
 * translation. Render transforms of widgets concatenate down the tree into one of these.
 */
struct SLATECORE_API FSlateRenderTransform
{
	FSlateRenderTransform() = default;
	FSlateRenderTransform(float InM00, float InM01, float InM10, float InM11, const FVector2D& InTranslation)
		: M00(InM00), M01(InM01), M10(InM10), M11(InM11), Translation(InTranslation)
	{
	}

	// Scale, shear (in degrees) and angle (degrees) about Pivot (pixels), then an offset in pixels.
	static FSlateRenderTransform Make(const FVector2D& Scale, const FVector2D& ShearDegrees, float AngleDegrees, const FVector2D& Offset, const FVector2D& Pivot);

	FVector2D TransformPoint(const FVector2D& Point) const
	{
		return FVector2D(M00 * Point.X + M10 * Point.Y, M01 * Point.X + M11 * Point.Y) + Translation;
	}
	// This transform, then Other.
	FSlateRenderTransform Concatenate(const FSlateRenderTransform& Other) const;
	FSlateRenderTransform Inverse() const;
	bool IsIdentity() const { return M00 == 1.f && M01 == 0.f && M10 == 0.f && M11 == 1.f && Translation.X == 0.f && Translation.Y == 0.f; }

	// Row-vector convention: a point p maps to p * M + Translation.
	float M00 = 1.f;
	float M01 = 0.f;
	float M10 = 0.f;
	float M11 = 1.f;
	FVector2D Translation = FVector2D(0.f, 0.f);
};
