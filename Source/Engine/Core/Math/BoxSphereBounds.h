#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/Matrix.h"
#include "Math/Vector.h"

/** A box and a sphere about one origin: what a component's bounds are. */
struct FBoxSphereBounds
{
	FVector Origin = FVector::ZeroVector;
	FVector BoxExtent = FVector::ZeroVector;
	float SphereRadius = 0.f;

	FBoxSphereBounds() = default;
	FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, float InSphereRadius)
		: Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
	{
	}
	explicit FBoxSphereBounds(const FBox& Box)
	{
		Box.GetCenterAndExtents(Origin, BoxExtent);
		SphereRadius = BoxExtent.Size();
	}

	FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }

	/**
	 * The bounds carried through M (rotation, scale, translation): the origin moved, the box
	 * the axis-aligned hull of the turned box, the radius grown by the largest axis scale.
	 */
	FBoxSphereBounds TransformBy(const FMatrix& M) const
	{
		FBoxSphereBounds Result;
		const FVector4 NewOrigin = M.TransformPosition(Origin);
		Result.Origin = FVector(NewOrigin.X, NewOrigin.Y, NewOrigin.Z);
		float MaxAxisSquared = 0.f;
		for (int32 Column = 0; Column < 3; ++Column)
		{
			Result.BoxExtent[Column] = FMath::Abs(M.M[0][Column]) * BoxExtent.X + FMath::Abs(M.M[1][Column]) * BoxExtent.Y + FMath::Abs(M.M[2][Column]) * BoxExtent.Z;
		}
		for (int32 Row = 0; Row < 3; ++Row)
		{
			MaxAxisSquared = FMath::Max(MaxAxisSquared, M.M[Row][0] * M.M[Row][0] + M.M[Row][1] * M.M[Row][1] + M.M[Row][2] * M.M[Row][2]);
		}
		Result.SphereRadius = FMath::Sqrt(MaxAxisSquared) * SphereRadius;
		return Result;
	}
};
