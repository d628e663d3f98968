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
	for (int32 Step = 0; Step < 48 && AtLeft + AtRight > 0.0; ++Step)
	{
		if (AtLeft < AtRight)
		{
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
		return Dist > SMALL_NUMBER ? OnAxis + Offset * (Radius / Dist) : OnAxis + FVector(Radius, 0.f, 0.f);
	}
	default:
		bInside = false;
		return FVector::ZeroVector;
	}
}


namespace
{
	// The time-of-impact search turns a shape by the rotation between its start and end, which
	// rounding can leave a little above zero for a turned shape that keeps its turn: a thousandth
	// of a radian or so, swinging the shape's far points about its centre. Twice that is allowed
	// for, over the reach of both shapes from their centres.
	double SpuriousTurnReach(const FCollisionUprightCapsule& A, const FCollisionUprightCapsule& B)
	{
		return 2e-3 * (double(A.AxisHalfLength) + 2.0 * A.Radius + B.AxisHalfLength + 2.0 * B.Radius);
	}

	// The largest coordinate of either capsule's centre, which the library's rounding grows with.
	double LargestCoordinate(const FCollisionUprightCapsule& A, const FCollisionUprightCapsule& B)
	{
		return std::max({std::abs(double(A.Centre.X)), std::abs(double(A.Centre.Y)), std::abs(double(A.Centre.Z)), std::abs(double(B.Centre.X)),
			std::abs(double(B.Centre.Y)), std::abs(double(B.Centre.Z))});
	}

	// Room left for the closest-point search's rounding, which grows with the size of the
	// coordinates it works in; far more than it ever errs by.
	double ClearanceFor(const FCollisionUprightCapsule& A, const FCollisionUprightCapsule& B, const FVector& Move)
	{
		const double Largest = std::max(LargestCoordinate(A, B), double(Move.Size()));
		return 0.25 + 2e-5 * (Largest + A.AxisHalfLength + B.AxisHalfLength) + SpuriousTurnReach(A, B);
	}

	// The least of |Z0 + T * DZ| over T in [0, 1].
	double LeastAbsolute(double Z0, double DZ)
	{
		const double Z1 = Z0 + DZ;
		return (Z0 <= 0.0) != (Z1 <= 0.0) ? 0.0 : std::min(std::abs(Z0), std::abs(Z1));
	}
}

bool IsUprightRotation(const FQuat& Rotation)
{
	return std::abs(Rotation.X) <= 1e-6f && std::abs(Rotation.Y) <= 1e-6f;
}

bool IsCapsuleSweepClearOfCapsule(const FCollisionUprightCapsule& Moving, const FVector& Move, const FCollisionUprightCapsule& Other)
{
	const double Clearance = ClearanceFor(Moving, Other, Move);
	const double Radii = double(Moving.Radius) + Other.Radius;
	const double Axes = double(Moving.AxisHalfLength) + Other.AxisHalfLength;
	const FPoint Offset{double(Moving.Centre.X) - Other.Centre.X, double(Moving.Centre.Y) - Other.Centre.Y, double(Moving.Centre.Z) - Other.Centre.Z};
	const FPoint Along{Move.X, Move.Y, Move.Z};
	// Far: the axes' distance is at least their horizontal distance and at least their vertical
	// gap, each at its least along the path.
	const double AlongXY = Along.X * Along.X + Along.Y * Along.Y;
	const double T = AlongXY > 0.0 ? std::clamp(-(Offset.X * Along.X + Offset.Y * Along.Y) / AlongXY, 0.0, 1.0) : 0.0;
	const double NearestXY = std::hypot(Offset.X + Along.X * T, Offset.Y + Along.Y * T);
	const double NearestZ = std::max(0.0, LeastAbsolute(Offset.Z, Along.Z) - Axes);
	if (std::max(NearestXY, NearestZ) - Radii > Clearance)
	{
		return true;
	}
	// Leaving: the normal at the start joins the axes' closest points (the shapes' cores); the
	// move must point away from the other along it by a clear angle, and by more than the
	// spurious turn could bring the shapes together.
	const FPoint Normal{Offset.X, Offset.Y, Offset.Z - std::clamp(Offset.Z, -Axes, Axes)};
	const double CoreDistance = std::sqrt(Normal.X * Normal.X + Normal.Y * Normal.Y + Normal.Z * Normal.Z);
	const double MoveLength = std::sqrt(AlongXY + Along.Z * Along.Z);
	if (CoreDistance < 2.0 + Clearance || MoveLength <= 0.0)
	{
		return false;
	}
	const double Leaving = (Normal.X * Along.X + Normal.Y * Along.Y + Normal.Z * Along.Z) / CoreDistance;
	return Leaving >= 0.02 * MoveLength && Leaving >= SpuriousTurnReach(Moving, Other) + 1e-3;
}

ECollisionCapsuleDepth CompareCapsuleDepth(const FCollisionUprightCapsule& A, const FCollisionUprightCapsule& B, float Slop)
{
	const double Axes = double(A.AxisHalfLength) + B.AxisHalfLength;
	const double DX = double(A.Centre.X) - B.Centre.X;
	const double DY = double(A.Centre.Y) - B.Centre.Y;
	const double DZ = std::max(0.0, std::abs(double(A.Centre.Z) - B.Centre.Z) - Axes);
	const double Depth = double(A.Radius) + B.Radius - std::sqrt(DX * DX + DY * DY + DZ * DZ);
	const double Largest = LargestCoordinate(A, B);
	// The library works in single precision on world coordinates; an axis within the upright
	// tolerance leans its ends by a few millionths of its length.
	const double Rounding = 2e-3 + 1e-6 * Largest + 4e-6 * Axes;
	if (Depth < Slop - Rounding)
	{
		return ECollisionCapsuleDepth::Shallower;
	}
	return Depth > Slop + Rounding ? ECollisionCapsuleDepth::Deeper : ECollisionCapsuleDepth::Unsure;
}
