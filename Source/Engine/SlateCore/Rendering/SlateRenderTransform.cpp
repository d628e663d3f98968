/*
 * Builds, chains and inverts the affine transforms that place widgets on screen. Make composes its
 * steps through Concatenate, which runs left to right. Inverse gives the map from screen pixels
 * back to the untransformed box, which hit testing needs.
 */
#include "Rendering/SlateRenderTransform.h"

#include <cmath>

FSlateRenderTransform FSlateRenderTransform::Make(const FVector2D& Scale, const FVector2D& ShearDegrees, float AngleDegrees, const FVector2D& Offset, const FVector2D& Pivot)
{
	constexpr float DegToRad = 3.14159265358979f / 180.f;
	const float ShearX = std::tan(ShearDegrees.X * DegToRad);
	const float ShearY = std::tan(ShearDegrees.Y * DegToRad);
	const float Cos = std::cos(AngleDegrees * DegToRad);
	const float Sin = std::sin(AngleDegrees * DegToRad);
	// Scale, then shear, then rotate, as a widget's render transform applies them.
	const FSlateRenderTransform ScaleM(Scale.X, 0.f, 0.f, Scale.Y, FVector2D(0.f, 0.f));
	// Off-diagonal terms follow the row-vector convention: x gains ShearX * y, and y gains ShearY
	// * x.
	const FSlateRenderTransform ShearM(1.f, ShearY, ShearX, 1.f, FVector2D(0.f, 0.f));
	const FSlateRenderTransform RotateM(Cos, Sin, -Sin, Cos, FVector2D(0.f, 0.f));
	// Moving the pivot to the origin first keeps it fixed under the matrices. With scale 2 and
	// pivot (10, 10), point (15, 10) becomes (5, 0), then (10, 0), then (20, 10).
	const FSlateRenderTransform ToPivot(1.f, 0.f, 0.f, 1.f, FVector2D(-Pivot.X, -Pivot.Y));
	const FSlateRenderTransform FromPivot(1.f, 0.f, 0.f, 1.f, Pivot + Offset);
	return ToPivot.Concatenate(ScaleM).Concatenate(ShearM).Concatenate(RotateM).Concatenate(FromPivot);
}

FSlateRenderTransform FSlateRenderTransform::Concatenate(const FSlateRenderTransform& Other) const
{
	FSlateRenderTransform Result;
	Result.M00 = M00 * Other.M00 + M01 * Other.M10;
	Result.M01 = M00 * Other.M01 + M01 * Other.M11;
	Result.M10 = M10 * Other.M00 + M11 * Other.M10;
	Result.M11 = M10 * Other.M01 + M11 * Other.M11;
	// This translation is applied before Other, so Other's matrix must act on it too.
	Result.Translation = Other.TransformPoint(Translation);
	return Result;
}

FSlateRenderTransform FSlateRenderTransform::Inverse() const
{
	const float Det = M00 * M11 - M01 * M10;
	if (Det == 0.f)
	{
		// A widget scaled to nothing covers no point: map everything far away.
		return FSlateRenderTransform(0.f, 0.f, 0.f, 0.f, FVector2D(-1e30f, -1e30f));
	}
	const float InvDet = 1.f / Det;
	FSlateRenderTransform Result(M11 * InvDet, -M01 * InvDet, -M10 * InvDet, M00 * InvDet, FVector2D(0.f, 0.f));
	// Solving q = p * M + T for p gives q * M⁻¹ - T * M⁻¹. Result's translation is still zero
	// here, so this yields the second term alone.
	const FVector2D T = Result.TransformPoint(Translation);
	Result.Translation = FVector2D(-T.X, -T.Y);
	return Result;
}
