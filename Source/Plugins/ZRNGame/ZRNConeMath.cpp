/*
 * Tests a sphere against a finite cone by splitting the vector from apex to centre into parts
 * along and across the axis, then checking apex, side and end cap in turn.
 */
#include "ZRNConeMath.h"

bool ZRNConeMath::SphereIntersectsCone(const FVector& SphereCenter, float SphereRadius, const FVector& ConeStart, const FVector& ConeEnd,
	float HalfAngleDegrees)
{
	const FVector ToCenter = SphereCenter - ConeStart;
	if (ToCenter.SizeSquared() <= FMath::Square(SphereRadius))
	{
		return true;
	}
	const FVector Axis = ConeEnd - ConeStart;
	const float Length = Axis.Size();
	if (Length <= SMALL_NUMBER)
	{
		return false;
	}
	const FVector Unit = Axis / Length;
	const float Along = ToCenter | Unit;
	const float Across = (ToCenter - Unit * Along).Size();
	// The clamp keeps the tangent below finite, as it grows without bound towards 90 degrees.
	const float Angle = FMath::DegreesToRadians(FMath::Clamp(HalfAngleDegrees, 0.f, 89.9f));
	const float Cos = FMath::Cos(Angle);
	const float Sin = FMath::Sin(Angle);
	// Signed distance to the lateral surface; behind the apex only the apex itself is near.
	if (Across * Cos - Along * Sin > SphereRadius || Along * Cos + Across * Sin < 0.f)
	{
		return false;
	}
	if (Along <= Length)
	{
		return true;
	}
	// Past the end the flat cap decides: length 10 at 45 degrees gives radius 10, so a centre at
	// Along 12, Across 11 is 2 beyond and 1 outside, sqrt(5) away.
	const float CapRadius = Length * FMath::Tan(Angle);
	const float Beyond = Along - Length;
	const float Outside = FMath::Max(Across - CapRadius, 0.f);
	return FMath::Square(Beyond) + FMath::Square(Outside) <= FMath::Square(SphereRadius);
}
