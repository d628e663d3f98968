#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"

class FArchive;

/** The plane X*x + Y*y + Z*z = W, with (X, Y, Z) its normal. */
struct CORE_API FPlane : public FVector
{
	float W = 0.f;

	constexpr FPlane() = default;
	constexpr FPlane(float InX, float InY, float InZ, float InW) : FVector(InX, InY, InZ), W(InW) {}
	FPlane(const FVector& InNormal, float InW) : FVector(InNormal), W(InW) {}
	/** Through InBase with normal InNormal. */
	FPlane(const FVector& InBase, const FVector& InNormal) : FVector(InNormal), W(InBase | InNormal) {}
	/** Through three points, wound A, B, C. */
	FPlane(const FVector& A, const FVector& B, const FVector& C);
	explicit FPlane(EForceInit) {}

	/** Signed distance of P from the plane (for a unit normal). */
	float PlaneDot(const FVector& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }
	FVector GetNormal() const { return FVector(X, Y, Z); }
	FVector GetOrigin() const { return GetNormal() * W; }
	FPlane Flip() const { return FPlane(-X, -Y, -Z, -W); }
	bool Equals(const FPlane& P, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool operator==(const FPlane& P) const { return X == P.X && Y == P.Y && Z == P.Z && W == P.W; }
	bool operator!=(const FPlane& P) const { return !(*this == P); }

	friend CORE_API FArchive& operator<<(FArchive& Ar, FPlane& P);
};
