#include "MathUtil.h"

float UMathUtil::MapFloatRange(float Value, float InMin, float InMax, float OutMin, float OutMax)
{
	const float InRange = InMax - InMin;
	if (FMath::Abs(InRange) <= UE_SMALL_NUMBER)
	{
		return Value <= InMin ? OutMin : OutMax;
	}
	const float Alpha = FMath::Clamp((Value - InMin) / InRange, 0.f, 1.f);
	return OutMin + (OutMax - OutMin) * Alpha;
}

bool UMathUtil::DoUprightCapsulesOverlap(const FVector& LocationA, float RadiusA, float HalfHeightA, const FVector& LocationB, float RadiusB,
	float HalfHeightB)
{
	const float AxisA = FMath::Max(HalfHeightA - RadiusA, 0.f);
	const float AxisB = FMath::Max(HalfHeightB - RadiusB, 0.f);
	// Both axes are vertical: their closest points differ horizontally by the centres' offset and
	// vertically by the gap left between the two segments.
	const float HorizontalSq = FVector::DistSquared2D(LocationA, LocationB);
	const float Gap = FMath::Max(FMath::Abs(LocationA.Z - LocationB.Z) - AxisA - AxisB, 0.f);
	const float Reach = RadiusA + RadiusB;
	return HorizontalSq + Gap * Gap < Reach * Reach;
}
