#include "Math/Plane.h"

#include "Serialization/Archive.h"

FPlane::FPlane(const FVector& A, const FVector& B, const FVector& C) : FVector(((B - A) ^ (C - A)).GetSafeNormal())
{
	W = A | GetNormal();
}

bool FPlane::Equals(const FPlane& P, float Tolerance) const
{
	return FVector::Equals(P, Tolerance) && FMath::Abs(W - P.W) <= Tolerance;
}

FArchive& operator<<(FArchive& Ar, FPlane& P)
{
	return Ar << (FVector&)P << P.W;
}
