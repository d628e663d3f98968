/*
 * Pairs two int32 values with componentwise arithmetic, comparison, hashing, text and archive
 * conversion. Binary operators return a new point, while the compound ones change the point in
 * place and return it for chaining. Equality and the hash read the same two components, so equal
 * points hash alike.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"

class FArchive;

/** A 2D integer point. */
struct CORE_API FIntPoint
{
	int32 X = 0;
	int32 Y = 0;

	static const FIntPoint ZeroValue;
	static const FIntPoint NoneValue;

	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	explicit constexpr FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}
	/* The tag only selects this overload; the zeros come from the member initialisers. */
	explicit FIntPoint(EForceInit) {}

	FIntPoint operator+(const FIntPoint& P) const { return FIntPoint(X + P.X, Y + P.Y); }
	FIntPoint operator-(const FIntPoint& P) const { return FIntPoint(X - P.X, Y - P.Y); }
	FIntPoint operator*(const FIntPoint& P) const { return FIntPoint(X * P.X, Y * P.Y); }
	/* Integer division drops the fraction towards zero, so -7 / 2 gives -3; neither component of P
	   may be zero. */
	FIntPoint operator/(const FIntPoint& P) const { return FIntPoint(X / P.X, Y / P.Y); }
	FIntPoint operator*(int32 S) const { return FIntPoint(X * S, Y * S); }
	FIntPoint operator/(int32 D) const { return FIntPoint(X / D, Y / D); }
	FIntPoint& operator+=(const FIntPoint& P) { X += P.X; Y += P.Y; return *this; }
	FIntPoint& operator-=(const FIntPoint& P) { X -= P.X; Y -= P.Y; return *this; }
	FIntPoint& operator*=(int32 S) { X *= S; Y *= S; return *this; }
	FIntPoint& operator/=(int32 D) { X /= D; Y /= D; return *this; }
	bool operator==(const FIntPoint& P) const { return X == P.X && Y == P.Y; }
	bool operator!=(const FIntPoint& P) const { return !(*this == P); }
	/* Index 0 is X and every other index is Y; there is no range check. */
	int32& operator[](int32 Index) { return Index == 0 ? X : Y; }
	int32 operator[](int32 Index) const { return Index == 0 ? X : Y; }

	int32 GetMax() const { return FMath::Max(X, Y); }
	int32 GetMin() const { return FMath::Min(X, Y); }
	int32 Size() const;
	int32 SizeSquared() const { return X * X + Y * Y; }
	FIntPoint ComponentMin(const FIntPoint& P) const { return FIntPoint(FMath::Min(X, P.X), FMath::Min(Y, P.Y)); }
	FIntPoint ComponentMax(const FIntPoint& P) const { return FIntPoint(FMath::Max(X, P.X), FMath::Max(Y, P.Y)); }
	/* Keeps a partial step that operator/ would drop: 10 by 4 gives 3, not 2. */
	static FIntPoint DivideAndRoundUp(FIntPoint Lhs, int32 Divisor) { return FIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor), FMath::DivideAndRoundUp(Lhs.Y, Divisor)); }

	/** "X=%d Y=%d" */
	FString ToString() const;
	/* False if either key is missing; the old value is lost even then. */
	bool InitFromString(const FString& InSourceString);

	friend CORE_API FArchive& operator<<(FArchive& Ar, FIntPoint& P);
};

inline uint32 GetTypeHash(const FIntPoint& P)
{
	return HashCombine(GetTypeHash(P.X), GetTypeHash(P.Y));
}
