/*
 * Grows, measures and stores 2D boxes. Points and boxes are merged through the += operators, where
 * the validity flag decides between taking over the new value and widening the current one.
 */
#include "Math/Box2D.h"

#include "Serialization/Archive.h"

FBox2D::FBox2D(const FVector2D* Points, int32 Count)
{
	// With no points the loop does not run and the box stays empty.
	for (int32 I = 0; I < Count; ++I)
	{
		*this += Points[I];
	}
}

FBox2D& FBox2D::operator+=(const FVector2D& Other)
{
	if (bIsValid)
	{
		Min = FVector2D::Min(Min, Other);
		Max = FVector2D::Max(Max, Other);
	}
	else
	{
		// The first point becomes both corners, giving a valid box of zero area.
		Min = Max = Other;
		bIsValid = true;
	}
	return *this;
}

FBox2D& FBox2D::operator+=(const FBox2D& Other)
{
	if (bIsValid && Other.bIsValid)
	{
		Min = FVector2D::Min(Min, Other.Min);
		// The union covers both boxes and any gap between them: 0 to 1 joined with 3 to 4 gives 0
		// to 4.
		Max = FVector2D::Max(Max, Other.Max);
	}
	else if (Other.bIsValid)
	{
		*this = Other;
	}
	return *this;
}

FVector2D FBox2D::GetClosestPointTo(const FVector2D& Point) const
{
	return FVector2D(FMath::Clamp(Point.X, Min.X, Max.X), FMath::Clamp(Point.Y, Min.Y, Max.Y));
}

float FBox2D::ComputeSquaredDistanceToPoint(const FVector2D& Point) const
{
	// Zero for a point inside or on an edge, since clamping leaves it in place.
	return FVector2D::DistSquared(Point, GetClosestPointTo(Point));
}

bool FBox2D::Intersect(const FBox2D& Other) const
{
	return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
}

FString FBox2D::ToString() const
{
	return FString::Printf(TEXT("bIsValid=%s, Min=(%s), Max=(%s)"), bIsValid ? TEXT("true") : TEXT("false"), *Min.ToString(), *Max.ToString());
}

FArchive& operator<<(FArchive& Ar, FBox2D& Box)
{
	// Changing this order changes the stored format.
	return Ar << Box.Min << Box.Max << Box.bIsValid;
}
