/*
 * Represents an axis-aligned box by its two corners and a flag that tells an empty box from a real
 * one. The small operations are inline and build their results from corners, while those needing
 * transforms or archives live in the source file. Growing through += consults the flag; the simple
 * measures and shifts work directly on Min and Max, so they have meaning only for a valid box.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Containers/Array.h"
#include "Math/Vector.h"

/* Forward declarations suffice for reference parameters and keep the matrix, transform and archive
   headers out of this one. */
class FArchive;
struct FTransform;
struct FMatrix;

/** An axis-aligned box; an invalid (empty) box becomes the first point added to it. */
struct CORE_API FBox
{
	FVector Min;
	FVector Max;
	uint8 IsValid = 0;

	constexpr FBox() = default;
	explicit FBox(EForceInit) {}
	/* Marks the box valid without ordering the corners; the caller supplies InMin no greater than
	   InMax on each axis. */
	FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(1) {}
	FBox(const FVector* Points, int32 Count);
	explicit FBox(const TArray<FVector>& Points);

	static FBox BuildAABB(const FVector& Origin, const FVector& Extent) { return FBox(Origin - Extent, Origin + Extent); }

	/* Compares corners only; IsValid takes no part, here or in Equals. */
	bool operator==(const FBox& Other) const { return Min == Other.Min && Max == Other.Max; }
	bool operator!=(const FBox& Other) const { return !(*this == Other); }
	FBox& operator+=(const FVector& Other);
	FBox& operator+=(const FBox& Other);
	/* Works on a copy, so this box is left as it was. */
	FBox operator+(const FVector& Other) const { return FBox(*this) += Other; }
	FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }
	/* Index 0 is Min; any other index gives Max. */
	FVector& operator[](int32 Index) { return Index == 0 ? Min : Max; }

	void Init() { Min = Max = FVector::ZeroVector; IsValid = 0; }
	bool Equals(const FBox& Other, float Tolerance = KINDA_SMALL_NUMBER) const { return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance); }
	/* A negative W shrinks the box. From 0 to 2, a W of -0.5 gives 0.5 to 1.5; beyond half the
	   size the corners would cross. */
	FBox ExpandBy(float W) const { return FBox(Min - FVector(W), Max + FVector(W)); }
	FBox ExpandBy(const FVector& V) const { return FBox(Min - V, Max + V); }
	/* Neg is subtracted from Min, so positive values in both arguments enlarge the box. */
	FBox ExpandBy(const FVector& Neg, const FVector& Pos) const { return FBox(Min - Neg, Max + Pos); }
	FBox ShiftBy(const FVector& Offset) const { return FBox(Min + Offset, Max + Offset); }
	FBox MoveTo(const FVector& Destination) const;
	FBox TransformBy(const FTransform& M) const;
	FBox TransformBy(const FMatrix& M) const;
	FBox InverseTransformBy(const FTransform& M) const;
	FBox Overlap(const FBox& Other) const;

	FVector GetCenter() const { return (Min + Max) * 0.5f; }
	/* Half the size, measured from the centre: corners 2 and 6 give extent 2, size 4. */
	FVector GetExtent() const { return (Max - Min) * 0.5f; }
	FVector GetSize() const { return Max - Min; }
	/* Extents comes first because Center is derived from it. */
	void GetCenterAndExtents(FVector& Center, FVector& Extents) const { Extents = GetExtent(); Center = Min + Extents; }
	float GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }
	FVector GetClosestPointTo(const FVector& Point) const;
	float ComputeSquaredDistanceToPoint(const FVector& Point) const;

	/** Strictly inside (points on a face are outside). */
	bool IsInside(const FVector& In) const;
	bool IsInsideOrOn(const FVector& In) const;
	/* Testing two opposite corners is enough for axis-aligned boxes. The test is strict, so a box
	   is not inside itself. */
	bool IsInside(const FBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
	bool IsInsideXY(const FVector& In) const;
	/** Touching faces count as intersecting. */
	bool Intersect(const FBox& Other) const;
	/* Ignores Z, so boxes at different heights can intersect here. */
	bool IntersectXY(const FBox& Other) const;

	/** "IsValid=%s, Min=(%s), Max=(%s)" */
	FString ToString() const;

	friend CORE_API FArchive& operator<<(FArchive& Ar, FBox& Box);
};
