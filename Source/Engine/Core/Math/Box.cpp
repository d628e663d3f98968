/*
 * Implements growing, transforming and querying axis-aligned boxes. Boxes grow from empty through
 * the += operators, which the array constructors and the inverse transform reuse. Both forward
 * transforms go through one helper that works on centre and extent instead of eight corners. Those
 * transforms return an empty box for an empty one, rather than giving meaning to its corners.
 */
#include "Math/Box.h"

#include "Math/Matrix.h"
#include "Math/Transform.h"
#include "Serialization/Archive.h"

namespace
{
	FBox BoxAround(const FVector& Center, const FVector& XAxis, const FVector& YAxis, const FVector& ZAxis, const FVector& Extent)
	{
		// Each world extent is the sum of what the three box axes contribute in that direction,
		// with signs dropped so that the contributions cannot cancel. Turned 90 degrees about Z,
		// extent (2, 1, 0) has X axis (0, 1, 0) and Y axis (-1, 0, 0), giving (1, 2, 0).
		const FVector NewExtent = XAxis.GetAbs() * Extent.X + YAxis.GetAbs() * Extent.Y + ZAxis.GetAbs() * Extent.Z;
		return FBox(Center - NewExtent, Center + NewExtent);
	}
}

FBox::FBox(const FVector* Points, int32 Count)
{
	// IsValid starts at 0, so the first point sets both corners; a Count of 0 leaves the box
	// empty.
	for (int32 I = 0; I < Count; ++I)
	{
		*this += Points[I];
	}
}

FBox::FBox(const TArray<FVector>& Points) : FBox(Points.GetData(), Points.Num()) {}

FBox& FBox::operator+=(const FVector& Other)
{
	if (IsValid)
	{
		Min = Min.ComponentMin(Other);
		Max = Max.ComponentMax(Other);
	}
	else
	{
		// Replaces the corners instead of merging with them, otherwise a box built from far-off
		// points would also take in whatever Min and Max held.
		Min = Max = Other;
		IsValid = 1;
	}
	return *this;
}

FBox& FBox::operator+=(const FBox& Other)
{
	if (IsValid && Other.IsValid)
	{
		Min = Min.ComponentMin(Other.Min);
		Max = Max.ComponentMax(Other.Max);
	}
	else if (Other.IsValid)
	{
		*this = Other;
	}
	return *this;
}

FBox FBox::MoveTo(const FVector& Destination) const
{
	const FVector Offset = Destination - GetCenter();
	return FBox(Min + Offset, Max + Offset);
}

FBox FBox::TransformBy(const FTransform& M) const
{
	if (!IsValid)
	{
		return FBox(ForceInit);
	}
	// The axes carry the scale, so the untransformed extent is passed.
	return BoxAround(M.TransformPosition(GetCenter()), M.GetScaledAxis(EAxis::X), M.GetScaledAxis(EAxis::Y), M.GetScaledAxis(EAxis::Z), GetExtent());
}

FBox FBox::TransformBy(const FMatrix& M) const
{
	if (!IsValid)
	{
		return FBox(ForceInit);
	}
	return BoxAround(M.TransformPosition(GetCenter()).ToVector(), M.GetScaledAxis(EAxis::X), M.GetScaledAxis(EAxis::Y), M.GetScaledAxis(EAxis::Z), GetExtent());
}

FBox FBox::InverseTransformBy(const FTransform& M) const
{
	if (!IsValid)
	{
		return FBox(ForceInit);
	}
	FBox Result(ForceInit);
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		// Bits 0, 1 and 2 of Corner pick Max over Min for X, Y and Z: corner 5 (binary 101) is
		// (Max.X, Min.Y, Max.Z).
		const FVector P((Corner & 1) ? Max.X : Min.X, (Corner & 2) ? Max.Y : Min.Y, (Corner & 4) ? Max.Z : Min.Z);
		Result += M.InverseTransformPosition(P);
	}
	return Result;
}

FBox FBox::Overlap(const FBox& Other) const
{
	if (!Intersect(Other))
	{
		return FBox(ForceInit);
	}
	// Boxes that only touch give a valid box of zero thickness, because Intersect accepts shared
	// faces.
	return FBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
}

FVector FBox::GetClosestPointTo(const FVector& Point) const
{
	// A point already in the box comes back unchanged, which makes the squared distance below
	// zero. Clamping relies on Min not exceeding Max.
	return FVector(FMath::Clamp(Point.X, Min.X, Max.X), FMath::Clamp(Point.Y, Min.Y, Max.Y), FMath::Clamp(Point.Z, Min.Z, Max.Z));
}

float FBox::ComputeSquaredDistanceToPoint(const FVector& Point) const
{
	return FVector::DistSquared(Point, GetClosestPointTo(Point));
}

bool FBox::IsInside(const FVector& In) const
{
	return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
}

bool FBox::IsInsideOrOn(const FVector& In) const
{
	return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
}

bool FBox::IsInsideXY(const FVector& In) const
{
	return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y;
}

bool FBox::Intersect(const FBox& Other) const
{
	// Tests for a gap on each axis: two boxes miss each other as soon as one axis separates them.
	return IntersectXY(Other) && !(Min.Z > Other.Max.Z || Other.Min.Z > Max.Z);
}

bool FBox::IntersectXY(const FBox& Other) const
{
	return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
}

FString FBox::ToString() const
{
	return FString::Printf(TEXT("IsValid=%s, Min=(%s), Max=(%s)"), IsValid ? TEXT("true") : TEXT("false"), *Min.ToString(), *Max.ToString());
}

FArchive& operator<<(FArchive& Ar, FBox& Box)
{
	// The order Min, Max, IsValid is the stored layout, used for both saving and loading.
	return Ar << Box.Min << Box.Max << Box.IsValid;
}
