/*
 * Declares the 4D float vector, used both for homogeneous coordinates and for plain four-component
 * values. Names ending in 3 work on X, Y and Z only, while the arithmetic operators other than ^
 * treat W like the other components. Converting from FVector supplies W, and ToVector drops it.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector.h"

class FArchive;
struct FLinearColor;

/** A 4D homogeneous vector, single precision. */
struct CORE_API FVector4
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	/* Default construction leaves W at 0, whereas the constructors taking three floats or an
	   FVector default it to 1. */
	float W = 0.f;

	constexpr FVector4() = default;
	constexpr FVector4(float InX, float InY, float InZ, float InW = 1.f) : X(InX), Y(InY), Z(InZ), W(InW) {}
	/* Implicit, so an FVector can be passed where an FVector4 is expected, arriving with W = 1. */
	FVector4(const FVector& V, float InW = 1.f) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}
	explicit FVector4(const FLinearColor& C);
	explicit FVector4(EForceInit) {}

	FVector4 operator+(const FVector4& V) const { return FVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	/* W is subtracted too, so the difference of two points with W = 1 has W = 0. */
	FVector4 operator-(const FVector4& V) const { return FVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	FVector4 operator*(const FVector4& V) const { return FVector4(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
	FVector4 operator/(const FVector4& V) const { return FVector4(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
	FVector4 operator*(float S) const { return FVector4(X * S, Y * S, Z * S, W * S); }
	FVector4 operator/(float S) const { const float R = 1.f / S; return FVector4(X * R, Y * R, Z * R, W * R); }
	/* Negates W as well: (1, 2, 3, 1) becomes (-1, -2, -3, -1). */
	FVector4 operator-() const { return FVector4(-X, -Y, -Z, -W); }
	/** Cross product of the XYZ parts; W is 0. */
	FVector4 operator^(const FVector4& V) const { return FVector4(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X, 0.f); }
	FVector4& operator+=(const FVector4& V) { X += V.X; Y += V.Y; Z += V.Z; W += V.W; return *this; }
	FVector4& operator-=(const FVector4& V) { X -= V.X; Y -= V.Y; Z -= V.Z; W -= V.W; return *this; }
	FVector4& operator*=(float S) { X *= S; Y *= S; Z *= S; W *= S; return *this; }
	bool operator==(const FVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	bool operator!=(const FVector4& V) const { return !(*this == V); }
	/* Any index other than 0, 1 or 2 selects W. */
	float& operator[](int32 I) { return I == 0 ? X : (I == 1 ? Y : (I == 2 ? Z : W)); }
	float operator[](int32 I) const { return I == 0 ? X : (I == 1 ? Y : (I == 2 ? Z : W)); }

	float Size3() const { return FMath::Sqrt(SizeSquared3()); }
	float SizeSquared3() const { return X * X + Y * Y + Z * Z; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	/* Includes W, so (0, 0, 0, 1) has size 1 here but 0 from Size3. */
	float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	/** Normalises the XYZ part; W is 0. */
	FVector4 GetSafeNormal(float Tolerance = SMALL_NUMBER) const;
	bool Equals(const FVector4& V, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool IsNearlyZero3(float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance; }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }
	/* Copies XYZ without dividing by W: (2, 4, 6, 2) gives (2, 4, 6). */
	FVector ToVector() const { return FVector(X, Y, Z); }

	/** "X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f" */
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);

	/* As a friend defined inside the class, this is found only by argument-dependent lookup, so at
	   least one argument must already be an FVector4; two FVector arguments do not find it. */
	friend float Dot3(const FVector4& A, const FVector4& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
	friend float Dot4(const FVector4& A, const FVector4& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W; }
	friend FVector4 operator*(float S, const FVector4& V) { return V * S; }
	friend CORE_API FArchive& operator<<(FArchive& Ar, FVector4& V);
};
