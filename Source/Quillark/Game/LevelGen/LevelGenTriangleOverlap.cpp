/*
 * Decides whether two triangles overlap, either in space or in the XY plane alone. The space test
 * rejects a pair when one triangle lies wholly on one side of the other's plane, then reorders the
 * vertices so that each triangle's lone vertex leads, and finishes with two determinant signs;
 * triangles in one plane are projected to 2D instead. The flat test looks for an edge of either
 * triangle that has the whole other triangle on its outer side. No state is kept, and normals stay
 * unscaled because only signs matter.
 */
#include "LevelGenTriangleOverlap.h"

namespace
{
	struct FPoint2
	{
		float X;
		float Y;
	};

	// Twice the signed area of A, B, C: above 0 when they run counter-clockwise, 0 when they lie
	// on one line. (0,0), (1,0), (0,1) gives 1.
	float Orient2D(const FPoint2& A, const FPoint2& B, const FPoint2& C)
	{
		return (A.X - C.X) * (B.Y - C.Y) - (A.Y - C.Y) * (B.X - C.X);
	}

	// For a P1 beyond the corner R2, outside both edges that meet there; the caller rotates the
	// second triangle to make it so. Where Q1 and R1 fall against those edges picks the few signs
	// that still have to be checked.
	bool IntersectionTestVertex(const FPoint2& P1, const FPoint2& Q1, const FPoint2& R1, const FPoint2& P2, const FPoint2& Q2, const FPoint2& R2)
	{
		if (Orient2D(R2, P2, Q1) >= 0.f)
		{
			if (Orient2D(R2, Q2, Q1) <= 0.f)
			{
				if (Orient2D(P1, P2, Q1) > 0.f)
				{
					return Orient2D(P1, Q2, Q1) <= 0.f;
				}
				return Orient2D(P1, P2, R1) >= 0.f && Orient2D(Q1, R1, P2) >= 0.f;
			}
			return Orient2D(P1, Q2, Q1) <= 0.f && Orient2D(R2, Q2, R1) <= 0.f && Orient2D(Q1, R1, Q2) >= 0.f;
		}
		if (Orient2D(R2, P2, R1) >= 0.f)
		{
			if (Orient2D(Q1, R1, R2) >= 0.f)
			{
				return Orient2D(P1, P2, R1) >= 0.f;
			}
			return Orient2D(Q1, R1, Q2) >= 0.f && Orient2D(R2, R1, Q2) >= 0.f;
		}
		return false;
	}

	// For a P1 outside the edge R2-P2 only. When neither Q1 nor R1 reaches that edge's line, the
	// first triangle stays outside and the result is false.
	bool IntersectionTestEdge(const FPoint2& P1, const FPoint2& Q1, const FPoint2& R1, const FPoint2& P2, const FPoint2& Q2, const FPoint2& R2)
	{
		if (Orient2D(R2, P2, Q1) >= 0.f)
		{
			if (Orient2D(P1, P2, Q1) >= 0.f)
			{
				return Orient2D(P1, Q1, R2) >= 0.f;
			}
			return Orient2D(Q1, R1, P2) >= 0.f && Orient2D(R1, P1, P2) >= 0.f;
		}
		if (Orient2D(R2, P2, R1) >= 0.f && Orient2D(P1, P2, R1) >= 0.f)
		{
			return Orient2D(P1, R1, R2) >= 0.f || Orient2D(Q1, R1, R2) >= 0.f;
		}
		return false;
	}

	// Both triangles counter-clockwise.
	bool CounterClockwiseTrianglesIntersect(const FPoint2& P1, const FPoint2& Q1, const FPoint2& R1, const FPoint2& P2, const FPoint2& Q2, const FPoint2& R2)
	{
		// P1 is placed against the second triangle's three edges. Inside or on all of them is an
		// overlap at once; otherwise the second triangle is rotated, never mirrored, into the
		// position the edge or vertex test expects. With (0,0), (4,0), (0,4), the point (-1,1)
		// fails only R2-P2 and takes the edge test, while (-1,6) fails Q2-R2 as well and takes the
		// vertex test at R2.
		if (Orient2D(P2, Q2, P1) >= 0.f)
		{
			if (Orient2D(Q2, R2, P1) >= 0.f)
			{
				return Orient2D(R2, P2, P1) >= 0.f || IntersectionTestEdge(P1, Q1, R1, P2, Q2, R2);
			}
			return Orient2D(R2, P2, P1) >= 0.f ? IntersectionTestEdge(P1, Q1, R1, R2, P2, Q2) : IntersectionTestVertex(P1, Q1, R1, P2, Q2, R2);
		}
		if (Orient2D(Q2, R2, P1) >= 0.f)
		{
			return Orient2D(R2, P2, P1) >= 0.f ? IntersectionTestEdge(P1, Q1, R1, Q2, R2, P2) : IntersectionTestVertex(P1, Q1, R1, Q2, R2, P2);
		}
		return IntersectionTestVertex(P1, Q1, R1, R2, P2, Q2);
	}

	bool CoplanarTrianglesOverlap2D(const FPoint2& P1, const FPoint2& Q1, const FPoint2& R1, const FPoint2& P2, const FPoint2& Q2, const FPoint2& R2)
	{
		// Each triangle in counter-clockwise order: a clockwise one swaps its last two vertices.
		const bool bFirstClockwise = Orient2D(P1, Q1, R1) < 0.f;
		const bool bSecondClockwise = Orient2D(P2, Q2, R2) < 0.f;
		const FPoint2& A1 = bFirstClockwise ? R1 : Q1;
		const FPoint2& B1 = bFirstClockwise ? Q1 : R1;
		const FPoint2& A2 = bSecondClockwise ? R2 : Q2;
		const FPoint2& B2 = bSecondClockwise ? Q2 : R2;
		return CounterClockwiseTrianglesIntersect(P1, A1, B1, P2, A2, B2);
	}

	bool CoplanarTrianglesOverlap3D(const FVector& P1, const FVector& Q1, const FVector& R1, const FVector& P2, const FVector& Q2, const FVector& R2, const FVector& Normal1)
	{
		// Only the sizes of the components matter for choosing the axis to drop. Ties are settled
		// by the comparisons below: (3,3,1) drops X, but (3,1,3) drops Z, as X must be strictly
		// larger than Z.
		const float NX = FMath::Abs(Normal1.X);
		const float NY = FMath::Abs(Normal1.Y);
		const float NZ = FMath::Abs(Normal1.Z);
		// Projected onto the plane where the triangles keep the largest area; the first two
		// vertices swap in the projections that would mirror the triangles.
		if (NX > NZ && NX >= NY)
		{
			return CoplanarTrianglesOverlap2D({Q1.Z, Q1.Y}, {P1.Z, P1.Y}, {R1.Z, R1.Y}, {Q2.Z, Q2.Y}, {P2.Z, P2.Y}, {R2.Z, R2.Y});
		}
		if (NY > NZ && NY >= NX)
		{
			return CoplanarTrianglesOverlap2D({Q1.X, Q1.Z}, {P1.X, P1.Z}, {R1.X, R1.Z}, {Q2.X, Q2.Z}, {P2.X, P2.Z}, {R2.X, R2.Z});
		}
		return CoplanarTrianglesOverlap2D({P1.X, P1.Y}, {Q1.X, Q1.Y}, {R1.X, R1.Y}, {P2.X, P2.Y}, {Q2.X, Q2.Y}, {R2.X, R2.Y});
	}

	// The two segments where each triangle crosses the other's plane overlap on the planes' line.
	bool CheckMinMax(const FVector& P1, const FVector& Q1, const FVector& R1, const FVector& P2, const FVector& Q2, const FVector& R2)
	{
		// Relies on P1 and P2 being the lone vertices and on windings the callers have already
		// matched. This sign compares where the edges P1-Q1 and P2-Q2 meet the common line; the
		// second one compares P1-R1 with P2-R2. A positive value means a gap, while 0 is a touch
		// and passes.
		FVector N = FVector::CrossProduct(P2 - Q1, P1 - Q1);
		if (FVector::DotProduct(Q2 - Q1, N) > 0.f)
		{
			return false;
		}
		N = FVector::CrossProduct(P2 - P1, R1 - P1);
		return FVector::DotProduct(R2 - P1, N) <= 0.f;
	}

	// The first triangle's lone vertex (on its own side of the second's plane) comes first.
	bool TriTri3D(const FVector& P1, const FVector& Q1, const FVector& R1, const FVector& P2, const FVector& Q2, const FVector& R2, float DP2, float DQ2, float DR2, const FVector& Normal1)
	{
		// The second triangle is rotated to bring its own lone vertex first. If that vertex lies
		// below the first triangle's plane, Q1 and R1 trade places to flip that plane's direction.
		// Distances 2, 3, -1 make R2 the lone vertex on the low side, so R2, P2, Q2 go with P1,
		// R1, Q1.
		if (DP2 > 0.f)
		{
			if (DQ2 > 0.f)
			{
				return CheckMinMax(P1, R1, Q1, R2, P2, Q2);
			}
			if (DR2 > 0.f)
			{
				return CheckMinMax(P1, R1, Q1, Q2, R2, P2);
			}
			return CheckMinMax(P1, Q1, R1, P2, Q2, R2);
		}
		if (DP2 < 0.f)
		{
			if (DQ2 < 0.f)
			{
				return CheckMinMax(P1, Q1, R1, R2, P2, Q2);
			}
			if (DR2 < 0.f)
			{
				return CheckMinMax(P1, Q1, R1, Q2, R2, P2);
			}
			return CheckMinMax(P1, R1, Q1, P2, Q2, R2);
		}
		// P2 lies on the plane from here on, and the other two decide who is alone: 0, -1, -2
		// leaves P2 first, whereas 0, -1, 0 picks Q2.
		if (DQ2 < 0.f)
		{
			return DR2 >= 0.f ? CheckMinMax(P1, R1, Q1, Q2, R2, P2) : CheckMinMax(P1, Q1, R1, P2, Q2, R2);
		}
		if (DQ2 > 0.f)
		{
			return DR2 > 0.f ? CheckMinMax(P1, R1, Q1, P2, Q2, R2) : CheckMinMax(P1, Q1, R1, Q2, R2, P2);
		}
		if (DR2 > 0.f)
		{
			return CheckMinMax(P1, Q1, R1, R2, P2, Q2);
		}
		if (DR2 < 0.f)
		{
			return CheckMinMax(P1, R1, Q1, R2, P2, Q2);
		}
		// With three zero distances there is no single crossing line to compare segments on, so
		// the test moves to 2D.
		return CoplanarTrianglesOverlap3D(P1, Q1, R1, P2, Q2, R2, Normal1);
	}

	// Whether U = (A, B, C) separates the triangle of the three points in the XY plane.
	bool SeparatesInXY(const FVector& A, const FVector& B, const FVector& C, const FVector* Points[3])
	{
		// D is twice the signed area; S and T below are the barycentric weights of A and B
		// multiplied by D. Skipping the division leaves the sign of D in them, which is why the
		// comparisons turn round for a clockwise triangle.
		const float D = (B.Y - C.Y) * (A.X - C.X) + (C.X - B.X) * (A.Y - C.Y);
		bool bAllSBelow = true;
		bool bAllTBelow = true;
		bool bAllSumBeyond = true;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			const FVector& P = *Points[Index];
			const float S = (B.Y - C.Y) * (P.X - C.X) + (C.X - B.X) * (P.Y - C.Y);
			const float T = (C.Y - A.Y) * (P.X - C.X) + (A.X - C.X) * (P.Y - C.Y);
			if (D >= 0.f)
			{
				bAllSBelow &= S <= 0.f;
				bAllTBelow &= T <= 0.f;
				bAllSumBeyond &= S + T >= D;
			}
			else
			{
				bAllSBelow &= S >= 0.f;
				bAllTBelow &= T >= 0.f;
				bAllSumBeyond &= S + T <= D;
			}
		}
		// One flag is enough: its edge has all three points on or beyond it. For A (4,0), B (0,4),
		// C (0,0), D is 16 and the point (2,2) gives S + T = 16, so it counts as beyond A-B.
		return bAllSBelow || bAllTBelow || bAllSumBeyond;
	}
}

namespace LevelGenTriangleOverlap
{
	bool TrianglesOverlap3D(const FVector& P1, const FVector& Q1, const FVector& R1, const FVector& P2, const FVector& Q2, const FVector& R2)
	{
		const FVector N2 = FVector::CrossProduct(P2 - R2, Q2 - R2);
		const float DP1 = FVector::DotProduct(P1 - R2, N2);
		const float DQ1 = FVector::DotProduct(Q1 - R2, N2);
		const float DR1 = FVector::DotProduct(R1 - R2, N2);
		// Both products are positive only if all three vertices are strictly on one side.
		// Distances 16, 32, 48 reject the pair; 16, 16, -16 or any leading 0 go on.
		if (DP1 * DQ1 > 0.f && DP1 * DR1 > 0.f)
		{
			return false;
		}
		const FVector N1 = FVector::CrossProduct(Q1 - P1, R1 - P1);
		const float DP2 = FVector::DotProduct(P2 - R1, N1);
		const float DQ2 = FVector::DotProduct(Q2 - R1, N1);
		const float DR2 = FVector::DotProduct(R2 - R1, N1);
		if (DP2 * DQ2 > 0.f && DP2 * DR2 > 0.f)
		{
			return false;
		}
		// The first triangle is only rotated, so N1 stays valid. When its lone vertex is on the
		// low side, Q2 and R2 are swapped, and DQ2 and DR2 must be swapped with them.
		if (DP1 > 0.f)
		{
			if (DQ1 > 0.f)
			{
				return TriTri3D(R1, P1, Q1, P2, R2, Q2, DP2, DR2, DQ2, N1);
			}
			if (DR1 > 0.f)
			{
				return TriTri3D(Q1, R1, P1, P2, R2, Q2, DP2, DR2, DQ2, N1);
			}
			return TriTri3D(P1, Q1, R1, P2, Q2, R2, DP2, DQ2, DR2, N1);
		}
		if (DP1 < 0.f)
		{
			if (DQ1 < 0.f)
			{
				return TriTri3D(R1, P1, Q1, P2, Q2, R2, DP2, DQ2, DR2, N1);
			}
			if (DR1 < 0.f)
			{
				return TriTri3D(Q1, R1, P1, P2, Q2, R2, DP2, DQ2, DR2, N1);
			}
			return TriTri3D(P1, Q1, R1, P2, R2, Q2, DP2, DR2, DQ2, N1);
		}
		if (DQ1 < 0.f)
		{
			return DR1 >= 0.f ? TriTri3D(Q1, R1, P1, P2, R2, Q2, DP2, DR2, DQ2, N1) : TriTri3D(P1, Q1, R1, P2, Q2, R2, DP2, DQ2, DR2, N1);
		}
		if (DQ1 > 0.f)
		{
			return DR1 > 0.f ? TriTri3D(P1, Q1, R1, P2, R2, Q2, DP2, DR2, DQ2, N1) : TriTri3D(Q1, R1, P1, P2, Q2, R2, DP2, DQ2, DR2, N1);
		}
		if (DR1 > 0.f)
		{
			return TriTri3D(R1, P1, Q1, P2, Q2, R2, DP2, DQ2, DR2, N1);
		}
		if (DR1 < 0.f)
		{
			return TriTri3D(R1, P1, Q1, P2, R2, Q2, DP2, DR2, DQ2, N1);
		}
		return CoplanarTrianglesOverlap3D(P1, Q1, R1, P2, Q2, R2, N1);
	}

	bool TrianglesOverlap2D(const FVector& P1, const FVector& Q1, const FVector& R1, const FVector& P2, const FVector& Q2, const FVector& R2)
	{
		const FVector* First[3] = {&P1, &Q1, &R1};
		const FVector* Second[3] = {&P2, &Q2, &R2};
		// Both directions are needed, since the separating edge may belong to either triangle.
		return !SeparatesInXY(P2, Q2, R2, First) && !SeparatesInXY(P1, Q1, R1, Second);
	}
}
