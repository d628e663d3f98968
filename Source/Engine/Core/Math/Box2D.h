/*
 * Represents a 2D axis-aligned rectangle by two corners and a validity flag. The inline arithmetic
 * reads the corners without looking at the flag, so callers check bIsValid where a box may be
 * empty; merging and serialization are implemented in the source file.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector2D.h"

class FArchive;

/** An axis-aligned 2D box; an invalid (empty) box becomes the first point added to it. */
struct CORE_API FBox2D
{
	FVector2D Min;
	FVector2D Max;
	/* Set by the two-corner constructor and by the first merge; cleared by Init so that the box
	   can be filled anew. */
	bool bIsValid = false;

	constexpr FBox2D() = default;
	explicit FBox2D(EForceInit) {}
	/* Takes the corners as given, so InMin must already be the lower one on both axes. */
	FBox2D(const FVector2D& InMin, const FVector2D& InMax) : Min(InMin), Max(InMax), bIsValid(true) {}
	FBox2D(const FVector2D* Points, int32 Count);

	/* Equal corners are enough for equality; bIsValid is not compared. */
	bool operator==(const FBox2D& Other) const { return Min == Other.Min && Max == Other.Max; }
	bool operator!=(const FBox2D& Other) const { return !(*this == Other); }
	FBox2D& operator+=(const FVector2D& Other);
	FBox2D& operator+=(const FBox2D& Other);
	FBox2D operator+(const FVector2D& Other) const { return FBox2D(*this) += Other; }
	FBox2D operator+(const FBox2D& Other) const { return FBox2D(*this) += Other; }

	void Init() { Min = Max = FVector2D::ZeroVector; bIsValid = false; }
	/* W is added on every side, so width and height each grow by twice W. */
	FBox2D ExpandBy(float W) const { return FBox2D(Min - FVector2D(W, W), Max + FVector2D(W, W)); }
	FBox2D ShiftBy(const FVector2D& Offset) const { return FBox2D(Min + Offset, Max + Offset); }
	FVector2D GetCenter() const { return (Min + Max) * 0.5f; }
	/* Half of the width and height, so the centre plus or minus this gives the corners. */
	FVector2D GetExtent() const { return (Max - Min) * 0.5f; }
	FVector2D GetSize() const { return Max - Min; }
	float GetArea() const { return (Max.X - Min.X) * (Max.Y - Min.Y); }
	FVector2D GetClosestPointTo(const FVector2D& Point) const;
	float ComputeSquaredDistanceToPoint(const FVector2D& Point) const;
	/** Strictly inside. */
	bool IsInside(const FVector2D& P) const { return P.X > Min.X && P.X < Max.X && P.Y > Min.Y && P.Y < Max.Y; }
	/* Strict as for points: a box sharing an edge with this one is not inside. */
	bool IsInside(const FBox2D& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
	/** Touching edges count as intersecting. */
	bool Intersect(const FBox2D& Other) const;

	/** "bIsValid=%s, Min=(%s), Max=(%s)" */
	FString ToString() const;

	friend CORE_API FArchive& operator<<(FArchive& Ar, FBox2D& Box);
};
