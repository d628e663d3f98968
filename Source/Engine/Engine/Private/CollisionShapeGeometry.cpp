/*
 * Answers closest-point and containment questions about boxes, capsules and spheres with plain
 * arithmetic and no stored state. The capsule test brings both ends of the capsule's axis into the
 * box's frame, takes the distance from that segment to the box core, and compares it with the two
 * margins. The closest-point query stands apart and works on one shape in its own frame.
 */
#include "Private/CollisionShapeGeometry.h"

#include "CollisionShape.h"

#include <algorithm>
#include <cmath>

namespace
{
	struct FPoint
	{
		double X;
		double Y;
		double Z;
	};

	// How far Value lies outside -Extent..Extent on one axis: with Extent 50, 70 gives 20, -65
	// gives 15 and 30 gives 0.
	double Gap(double Value, double Extent)
	{
		return Value > Extent ? Value - Extent : (Value < -Extent ? -Extent - Value : 0.0);
	}

	double SquaredDistanceToBox(const FPoint& P, const FPoint& E)
	{
		const double DX = Gap(P.X, E.X);
		const double DY = Gap(P.Y, E.Y);
		const double DZ = Gap(P.Z, E.Z);
		return DX * DX + DY * DY + DZ * DZ;
	}
}

double SegmentToBoxDistance(const FVector& A, const FVector& B, const FVector& Extent)
{
	const FPoint From{A.X, A.Y, A.Z};
	const FPoint Along{double(B.X) - A.X, double(B.Y) - A.Y, double(B.Z) - A.Z};
	const FPoint E{Extent.X, Extent.Y, Extent.Z};
	auto At = [&](double T) { return SquaredDistanceToBox(FPoint{From.X + Along.X * T, From.Y + Along.Y * T, From.Z + Along.Z * T}, E); };
	// The squared distance is convex along the segment: a golden-section search narrows the
	// segment to well under a millionth of its length round its closest point.
	constexpr double InvPhi = 0.6180339887498949;
	double Low = 0.0;
	double High = 1.0;
	double Left = High - InvPhi * (High - Low);
	double Right = Low + InvPhi * (High - Low);
	double AtLeft = At(Left);
	double AtRight = At(Right);
	// Both probes at 0 mean the segment touches the box, and no squared distance can be lower, so
	// the search ends early.
	for (int32 Step = 0; Step < 48 && AtLeft + AtRight > 0.0; ++Step)
	{
		if (AtLeft < AtRight)
		{
			// The old left probe becomes the new right one: from 0..1 the probes are 0.382 and
			// 0.618, and 0.382 is again the right probe of 0..0.618. Each step thus costs one new
			// distance.
			High = Right;
			Right = Left;
			AtRight = AtLeft;
			Left = High - InvPhi * (High - Low);
			AtLeft = At(Left);
		}
		else
		{
			Low = Left;
			Left = Right;
			AtLeft = AtRight;
			Right = Low + InvPhi * (High - Low);
			AtRight = At(Right);
		}
	}
	// The probes only approach the ends of the segment, so both ends are measured as well.
	const double Best = std::min({AtLeft, AtRight, At(0.0), At(1.0)});
	return std::sqrt(std::max(Best, 0.0));
}

bool IsCapsuleInsideBox(const FCollisionCapsuleBoxTest& Capsule, const FVector& BoxCore, float BoxMargin, const FTransform& BoxPose, float Slop)
{
	const FVector Axis = Capsule.CapsuleRotation.RotateVector(FVector(0.f, 0.f, Capsule.CapsuleAxisHalfLength));
	const FVector A = BoxPose.InverseTransformPositionNoScale(Capsule.CapsuleCentre - Axis);
	const FVector B = BoxPose.InverseTransformPositionNoScale(Capsule.CapsuleCentre + Axis);
	return SegmentToBoxDistance(A, B, BoxCore) < double(Capsule.CapsuleRadius) + BoxMargin - Slop;
}

FVector ClosestLocalPoint(const FCollisionShape& Shape, const FVector& Local, bool& bInside)
{
	switch (Shape.ShapeType)
	{
	case ECollisionShape::Box:
	{
		const FVector E = Shape.GetBox();
		bInside = FMath::Abs(Local.X) <= E.X && FMath::Abs(Local.Y) <= E.Y && FMath::Abs(Local.Z) <= E.Z;
		// A point inside comes back unchanged, while the round shapes below answer with a surface
		// point even from within.
		return FVector(FMath::Clamp(Local.X, -E.X, E.X), FMath::Clamp(Local.Y, -E.Y, E.Y), FMath::Clamp(Local.Z, -E.Z, E.Z));
	}
	case ECollisionShape::Capsule:
	case ECollisionShape::Sphere:
	{
		const float Radius = Shape.HalfExtentX;
		const float Axis = Shape.IsCapsule() ? Shape.GetCapsuleAxisHalfLength() : 0.f;
		const FVector OnAxis(0.f, 0.f, FMath::Clamp(Local.Z, -Axis, Axis));
		const FVector Offset = Local - OnAxis;
		const float Dist = Offset.Size();
		bInside = Dist <= Radius;
		// A point on the axis gives no direction to push along, and dividing by its distance would
		// fail, so +X is taken.
		return Dist > SMALL_NUMBER ? OnAxis + Offset * (Radius / Dist) : OnAxis + FVector(Radius, 0.f, 0.f);
	}
	default:
		bInside = false;
		return FVector::ZeroVector;
	}
}

