/*
 * Declares the 2D float vector, with its arithmetic, comparison and size helpers inline. The
 * static functions and the operators share their work: DotProduct and CrossProduct forward to |
 * and ^, and ComponentMin and ComponentMax forward to Min and Max. Methods return new values,
 * apart from Set, Normalize, InitFromString, the compound assignments and the mutable index
 * operator. Lengths and distances are built on their squared forms, which are cheaper for
 * comparisons.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

class FArchive;
struct FVector;
struct FIntPoint;

/** A point or direction in 2D space, single precision. */
struct CORE_API FVector2D
{
	float X = 0.f;
	float Y = 0.f;

	static const FVector2D ZeroVector;
	/* Both components are 1, so its length is about 1.414 and not 1. */
	static const FVector2D UnitVector;

	constexpr FVector2D() = default;
	constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
	explicit constexpr FVector2D(float InF) : X(InF), Y(InF) {}
	explicit FVector2D(EForceInit) {}
	/* Implicit, so an integer point can be passed wherever a const FVector2D& is expected. */
	FVector2D(const FIntPoint& P);
	/* Explicit because the conversion discards Z. */
	explicit FVector2D(const FVector& V);

	FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	/* Component by component; the dot product is the | operator. */
	FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
	FVector2D operator+(float A) const { return FVector2D(X + A, Y + A); }
	FVector2D operator-(float A) const { return FVector2D(X - A, Y - A); }
	FVector2D operator*(float Scale) const { return FVector2D(X * Scale, Y * Scale); }
	/* One division supplies the factor for both components. A zero Scale is not caught and gives
	   infinities or NaN. */
	FVector2D operator/(float Scale) const { const float R = 1.f / Scale; return FVector2D(X * R, Y * R); }
	FVector2D operator-() const { return FVector2D(-X, -Y); }
	/** Dot product. */
	float operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
	/** Cross product (the Z of the 3D cross product). */
	float operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }
	FVector2D& operator+=(const FVector2D& V) { X += V.X; Y += V.Y; return *this; }
	FVector2D& operator-=(const FVector2D& V) { X -= V.X; Y -= V.Y; return *this; }
	FVector2D& operator*=(const FVector2D& V) { X *= V.X; Y *= V.Y; return *this; }
	FVector2D& operator/=(const FVector2D& V) { X /= V.X; Y /= V.Y; return *this; }
	FVector2D& operator*=(float Scale) { X *= Scale; Y *= Scale; return *this; }
	FVector2D& operator/=(float Scale) { const float R = 1.f / Scale; X *= R; Y *= R; return *this; }
	bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	bool operator!=(const FVector2D& V) const { return !(*this == V); }
	/* Index 0 is X and any other value is Y, with no range check. */
	float& operator[](int32 Index) { return Index == 0 ? X : Y; }
	float operator[](int32 Index) const { return Index == 0 ? X : Y; }

	static float DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
	static float CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
	static float DistSquared(const FVector2D& A, const FVector2D& B) { return FMath::Square(B.X - A.X) + FMath::Square(B.Y - A.Y); }
	static float Distance(const FVector2D& A, const FVector2D& B) { return FMath::Sqrt(DistSquared(A, B)); }
	/* Picks the larger value on each axis separately, so the result may equal neither input: (1,
	   5) and (3, 2) give (3, 5). */
	static FVector2D Max(const FVector2D& A, const FVector2D& B) { return FVector2D(FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y)); }
	static FVector2D Min(const FVector2D& A, const FVector2D& B) { return FVector2D(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y)); }

	void Set(float InX, float InY) { X = InX; Y = InY; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	float SizeSquared() const { return X * X + Y * Y; }
	/* Signed comparison; GetAbsMax ignores signs, so (-4, 1) gives 1 here and 4 there. */
	float GetMax() const { return FMath::Max(X, Y); }
	float GetMin() const { return FMath::Min(X, Y); }
	float GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	FVector2D GetAbs() const { return FVector2D(FMath::Abs(X), FMath::Abs(Y)); }
	/* Zero maps to 1, so the result never contains a zero. */
	FVector2D GetSignVector() const { return FVector2D(X >= 0.f ? 1.f : -1.f, Y >= 0.f ? 1.f : -1.f); }
	FVector2D ComponentMin(const FVector2D& V) const { return Min(*this, V); }
	FVector2D ComponentMax(const FVector2D& V) const { return Max(*this, V); }
	FVector2D ClampAxes(float MinAxisVal, float MaxAxisVal) const;
	FVector2D GetRotated(float AngleDeg) const;
	FVector2D GetSafeNormal(float Tolerance = SMALL_NUMBER) const;
	/* Returns false for a vector that is too short and sets it to zero, so the old value is lost;
	   FVector::Normalize keeps it. */
	bool Normalize(float Tolerance = SMALL_NUMBER);
	/* Tests each axis, not the length, so the accepted region is a square. */
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance; }
	bool IsZero() const { return X == 0.f && Y == 0.f; }
	bool Equals(const FVector2D& V, float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance; }
	/* Reports infinities as well as NaN. */
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }
	FIntPoint IntPoint() const;
	FIntPoint RoundToVector() const;
	FVector SphericalToUnitCartesian() const;

	/** "X=%3.3f Y=%3.3f" */
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);

	/* Lets the scalar stand on the left of the vector. */
	friend FVector2D operator*(float Scale, const FVector2D& V) { return V * Scale; }
	friend CORE_API FArchive& operator<<(FArchive& Ar, FVector2D& V);
};
