/*
 * Groups four int32 values with componentwise sum and difference, comparison, hashing, text and
 * archive conversion. Equality and the hash both cover all four components, so equal vectors hash
 * alike.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"

class FArchive;

/** A 4D integer vector. */
struct CORE_API FIntVector4
{
	int32 X = 0;
	int32 Y = 0;
	int32 Z = 0;
	int32 W = 0;

	constexpr FIntVector4() = default;
	constexpr FIntVector4(int32 InX, int32 InY, int32 InZ, int32 InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit constexpr FIntVector4(int32 InValue) : X(InValue), Y(InValue), Z(InValue), W(InValue) {}
	/* The tag carries no data; the member initialisers supply the zeros. */
	explicit FIntVector4(EForceInit) {}

	FIntVector4 operator+(const FIntVector4& V) const { return FIntVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	FIntVector4 operator-(const FIntVector4& V) const { return FIntVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	bool operator==(const FIntVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	bool operator!=(const FIntVector4& V) const { return !(*this == V); }
	/* Indices 0 to 2 pick X, Y and Z; any other index yields W, without a range check. */
	int32& operator[](int32 I) { return I == 0 ? X : (I == 1 ? Y : (I == 2 ? Z : W)); }
	int32 operator[](int32 I) const { return I == 0 ? X : (I == 1 ? Y : (I == 2 ? Z : W)); }

	/** "X=%d Y=%d Z=%d W=%d" */
	FString ToString() const;

	friend CORE_API FArchive& operator<<(FArchive& Ar, FIntVector4& V);
};

inline uint32 GetTypeHash(const FIntVector4& V)
{
	/* Folds in W last; a component added to operator== belongs here too. */
	return HashCombine(HashCombine(HashCombine(GetTypeHash(V.X), GetTypeHash(V.Y)), GetTypeHash(V.Z)), GetTypeHash(V.W));
}
