#include "MeshCollision.h"

namespace
{
	// Below this the triangle stands edge-on to the ray and is skipped.
	constexpr float MinProjectedArea = 1e-7f;
	// A crossing must lie this far ahead of the point to count.
	constexpr float MinCrossingDistance = 1e-7f;

	struct FPoint2D
	{
		float Y;
		float Z;
	};

	bool IsLexicallyBefore(const FPoint2D& A, const FPoint2D& B)
	{
		return A.Y < B.Y || (A.Y == B.Y && A.Z < B.Z);
	}

	// Twice the signed area of (From, To, P), always computed from the lexically first end of
	// the edge so that two triangles sharing the edge get exactly opposite values.
	float EdgeSide(const FPoint2D& From, const FPoint2D& To, const FPoint2D& P)
	{
		const bool bSwap = IsLexicallyBefore(To, From);
		const FPoint2D& S = bSwap ? To : From;
		const FPoint2D& T = bSwap ? From : To;
		const float Side = (T.Y - S.Y) * (P.Z - S.Z) - (T.Z - S.Z) * (P.Y - S.Y);
		return bSwap ? -Side : Side;
	}

	// A point on an edge belongs to one side only: of an edge and its reverse exactly one owns it.
	// Counting such a point for both triangles of a shared edge would cancel the crossing (the
	// centre of a box room would read as outside it).
	bool OwnsEdge(const FPoint2D& From, const FPoint2D& To)
	{
		return To.Z > From.Z || (To.Z == From.Z && To.Y < From.Y);
	}

	bool IsBeyondAll(float Value, float A, float B, float C)
	{
		return Value > A && Value > B && Value > C;
	}

	bool IsBelowAll(float Value, float A, float B, float C)
	{
		return Value < A && Value < B && Value < C;
	}

	bool RayCrossesTriangle(const FVector& Point, const FVector& V0, const FVector& V1, const FVector& V2)
	{
		if (IsBeyondAll(Point.X, V0.X, V1.X, V2.X) || IsBeyondAll(Point.Y, V0.Y, V1.Y, V2.Y) || IsBelowAll(Point.Y, V0.Y, V1.Y, V2.Y)
			|| IsBeyondAll(Point.Z, V0.Z, V1.Z, V2.Z) || IsBelowAll(Point.Z, V0.Z, V1.Z, V2.Z))
		{
			return false;
		}
		const float Area = (V2.Y - V0.Y) * (V1.Z - V0.Z) - (V2.Z - V0.Z) * (V1.Y - V0.Y);
		if (Area > -MinProjectedArea && Area < MinProjectedArea)
		{
			return false;
		}
		// Walk the projected triangle counter-clockwise so the inside lies left of every edge.
		const bool bFlip = Area > 0.f;
		const FPoint2D A{V0.Y, V0.Z};
		const FPoint2D B{bFlip ? V2.Y : V1.Y, bFlip ? V2.Z : V1.Z};
		const FPoint2D C{bFlip ? V1.Y : V2.Y, bFlip ? V1.Z : V2.Z};
		const FPoint2D P{Point.Y, Point.Z};
		const float SideA = EdgeSide(B, C, P);
		const float SideB = EdgeSide(C, A, P);
		const float SideC = EdgeSide(A, B, P);
		const auto Inside = [](float Side, const FPoint2D& From, const FPoint2D& To) { return Side > 0.f || (Side == 0.f && OwnsEdge(From, To)); };
		if (!Inside(SideA, B, C) || !Inside(SideB, C, A) || !Inside(SideC, A, B))
		{
			return false;
		}
		const float Sum = SideA + SideB + SideC;
		if (Sum <= 0.f)
		{
			return false;
		}
		const float WeightB = SideB / Sum;
		const float WeightC = SideC / Sum;
		const float U = bFlip ? WeightC : WeightB;
		const float V = bFlip ? WeightB : WeightC;
		const float CrossingX = V0.X + U * (V1.X - V0.X) + V * (V2.X - V0.X);
		return CrossingX - Point.X > MinCrossingDistance;
	}
}

bool FMeshCollision::IsPointInside(const FVector& Point, bool bSkipBoundsCheck) const
{
	if (!bSkipBoundsCheck
		&& !(AABB.Min.X < Point.X && Point.X < AABB.Max.X && AABB.Min.Y < Point.Y && Point.Y < AABB.Max.Y && AABB.Min.Z < Point.Z && Point.Z < AABB.Max.Z))
	{
		return false;
	}
	int32 Crossings = 0;
	const int32 Whole = Tris.Num() - Tris.Num() % 3;
	for (int32 Index = 0; Index < Whole; Index += 3)
	{
		Crossings += RayCrossesTriangle(Point, Tris[Index], Tris[Index + 1], Tris[Index + 2]) ? 1 : 0;
	}
	return (Crossings & 1) != 0;
}

bool FMeshCollision::RayCrossesTriangleAt(const FVector& Point, int32 FirstVertex) const
{
	return RayCrossesTriangle(Point, Tris[FirstVertex], Tris[FirstVertex + 1], Tris[FirstVertex + 2]);
}

void FMeshCollision::Translate(const FVector& Offset)
{
	AABB.Min += Offset;
	AABB.Max += Offset;
	AABB.IsValid = 1;
	for (FVector& Vertex : Tris)
	{
		Vertex += Offset;
	}
}

void FMeshCollision::Scale(const FVector& S)
{
	AABB.Min *= S;
	AABB.Max *= S;
	for (FVector& Vertex : Tris)
	{
		Vertex *= S;
	}
}
