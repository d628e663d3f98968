#pragma once

#include "CoreMinimal.h"

/**
 * The triangle tests of the room overlap check. Both work in single precision on vertices in
 * their stored order.
 *
 * TrianglesOverlap3D: the orientation-predicate test of Guigue and Devillers. A zero
 * determinant never separates, so triangles that touch at a point or along an edge overlap;
 * coplanar triangles are decided in the coordinate plane that drops the normal's largest axis.
 *
 * TrianglesOverlap2D: X and Y only. Each triangle is tested for separating the other by the
 * barycentric signs of its points; points on an edge count as outside, so triangles that only
 * touch do not overlap.
 */
namespace LevelGenTriangleOverlap
{
	QUILLARK_API bool TrianglesOverlap3D(const FVector& P1, const FVector& Q1, const FVector& R1, const FVector& P2, const FVector& Q2, const FVector& R2);
	QUILLARK_API bool TrianglesOverlap2D(const FVector& P1, const FVector& Q1, const FVector& R1, const FVector& P2, const FVector& Q2, const FVector& R2);
}
