#pragma once

#include "CoreMinimal.h"

/**
 * Engine space is Z-up; Recast and Detour are Y-up. A point maps as (-X, Z, -Y), the mapping
 * the engine's navigation has always used. It mirrors space (its determinant is -1), so a
 * triangle keeps its facing only with its winding reversed: code that hands triangles to Recast
 * emits them as (A, C, B). A box maps onto a box with its corners swapped on the mirrored axes.
 */
namespace RecastCoordinates
{
inline void ToRecast(const FVector& V, float* Out)
{
	Out[0] = -V.X;
	Out[1] = V.Z;
	Out[2] = -V.Y;
}

inline FVector FromRecast(const float* V)
{
	return FVector(-V[0], -V[2], V[1]);
}

// A half extent: sizes, so no signs.
inline void ExtentToRecast(const FVector& Extent, float* Out)
{
	Out[0] = FMath::Abs(Extent.X);
	Out[1] = FMath::Abs(Extent.Z);
	Out[2] = FMath::Abs(Extent.Y);
}

inline void BoxToRecast(const FBox& Box, float* OutMin, float* OutMax)
{
	OutMin[0] = -Box.Max.X;
	OutMin[1] = Box.Min.Z;
	OutMin[2] = -Box.Max.Y;
	OutMax[0] = -Box.Min.X;
	OutMax[1] = Box.Max.Z;
	OutMax[2] = -Box.Min.Y;
}
}
