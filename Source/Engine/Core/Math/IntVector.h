/*
 * Groups three int32 values with componentwise arithmetic, scaling by an integer, comparison,
 * hashing, text and archive conversion. Equality and the hash both cover all three components, so
 * changing one without the other would break hashed lookups.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Math/IntVector4.h"

class FArchive;
/* A forward declaration is enough here, as FVector is only taken by reference. */
struct FVector;

/** A 3D integer vector. */
struct CORE_API FIntVector
{
	int32 X = 0;
	int32 Y = 0;
	int32 Z = 0;

	static const FIntVector ZeroValue;
	static const FIntVector NoneValue;

	constexpr FIntVector() = default;
	constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
	/* Explicit, so a lone integer does not silently turn into a vector with three equal
	   components. */
	explicit constexpr FIntVector(int32 InValue) : X(InValue), Y(InValue), Z(InValue) {}
	/** Truncates each component. */
	explicit FIntVector(const FVector& V);
	explicit FIntVector(EForceInit) {}

	FIntVector operator+(const FIntVector& V) const { return FIntVector(X + V.X, Y + V.Y, Z + V.Z); }
	FIntVector operator-(const FIntVector& V) const { return FIntVector(X - V.X, Y - V.Y, Z - V.Z); }
	FIntVector operator*(int32 S) const { return FIntVector(X * S, Y * S, Z * S); }
	/* Truncates towards zero per component, so -7 / 2 gives -3; D must not be zero. */
	FIntVector operator/(int32 D) const { return FIntVector(X / D, Y / D, Z / D); }
	FIntVector& operator+=(const FIntVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
	FIntVector& operator-=(const FIntVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
	FIntVector& operator*=(int32 S) { X *= S; Y *= S; Z *= S; return *this; }
	FIntVector& operator/=(int32 D) { X /= D; Y /= D; Z /= D; return *this; }
	bool operator==(const FIntVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	bool operator!=(const FIntVector& V) const { return !(*this == V); }
	/* Index 0 is X, 1 is Y, and anything else falls through to Z unchecked. */
	int32& operator[](int32 I) { return I == 0 ? X : (I == 1 ? Y : Z); }
	int32 operator[](int32 I) const { return I == 0 ? X : (I == 1 ? Y : Z); }

	int32 GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	int32 GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	/* The length with its fraction dropped: (1, 1, 1) gives 1, from about 1.73. */
	int32 Size() const;
	bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }

	/** "X=%d Y=%d Z=%d" */
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);

	friend CORE_API FArchive& operator<<(FArchive& Ar, FIntVector& V);
};

inline uint32 GetTypeHash(const FIntVector& V)
{
	return HashCombine(HashCombine(GetTypeHash(V.X), GetTypeHash(V.Y)), GetTypeHash(V.Z));
}
