/*
 * Computes smooth vertex normals and tangents for a triangle list, and splits quads into
 * triangles. CalculateTangentsForMesh first maps every vertex to a representative of its position
 * with GroupSamePositions, then adds each face's FaceBasis to the sums of its corners'
 * representatives. A last pass turns those sums into one normal and tangent per vertex. Vertices
 * of one group therefore end with identical results, even where their texture coordinates differ.
 */
#include "KismetProceduralMeshLibrary.h"

#include <algorithm>

namespace
{
	// Vertices closer than this on every axis count as one position.
	constexpr float SamePositionTolerance = 1.e-4f;

	// For each vertex, the first vertex at its position (itself when it is the first).
	TArray<int32> GroupSamePositions(const TArray<FVector>& Vertices)
	{
		// Sorting by coordinate sum limits the search to a short run of neighbours. A vertex at
		// (1, 2, 3) has key 6, so its matches lie within 0.0003 of 6. (3, 2, 1) has key 6 too,
		// which is why the positions are still compared.
		const auto Key = [&Vertices](int32 Index) { return Vertices[Index].X + Vertices[Index].Y + Vertices[Index].Z; };
		TArray<int32> Sorted;
		Sorted.SetNum(Vertices.Num());
		for (int32 Index = 0; Index < Vertices.Num(); ++Index)
		{
			Sorted[Index] = Index;
		}
		std::sort(Sorted.GetData(), Sorted.GetData() + Sorted.Num(), [&Key](int32 A, int32 B) { return Key(A) < Key(B); });

		TArray<int32> Group;
		Group.Init(INDEX_NONE, Vertices.Num());
		for (int32 First = 0; First < Sorted.Num(); ++First)
		{
			const int32 Base = Sorted[First];
			// Members are compared with the base, not with each other. With X at 0, 0.00008 and
			// 0.00016 and equal Y and Z, the second joins the first, while the third is too far
			// from it and starts its own group.
			if (Group[Base] != INDEX_NONE)
			{
				continue;
			}
			Group[Base] = Base;
			// Same positions have keys within three tolerances of each other.
			for (int32 Next = First + 1; Next < Sorted.Num() && Key(Sorted[Next]) - Key(Base) <= 3.f * SamePositionTolerance; ++Next)
			{
				const int32 Other = Sorted[Next];
				if (Group[Other] == INDEX_NONE && Vertices[Base].Equals(Vertices[Other], SamePositionTolerance))
				{
					Group[Other] = Base;
				}
			}
		}
		return Group;
	}

	struct FFaceBasis
	{
		FVector Normal;
		FVector Tangent;
		FVector Bitangent;
	};

	// Solves the two edges for the directions in which U and V grow. With edges (1,0,0) and
	// (0,1,0) and UV steps (-1,0) and (0,1), the determinant is -1, the tangent (-1,0,0) and the
	// bitangent (0,1,0). On false only Out.Normal has been written.
	bool FaceBasis(const FVector& P0, const FVector& P1, const FVector& P2, const FVector2D& UV0, const FVector2D& UV1, const FVector2D& UV2, FFaceBasis& Out)
	{
		const FVector Edge1 = P1 - P0;
		const FVector Edge2 = P2 - P0;
		Out.Normal = (Edge1 ^ Edge2).GetSafeNormal();
		if (Out.Normal.IsZero())
		{
			return false;
		}
		const FVector2D DeltaUV1 = UV1 - UV0;
		const FVector2D DeltaUV2 = UV2 - UV0;
		const float Determinant = DeltaUV1.X * DeltaUV2.Y - DeltaUV2.X * DeltaUV1.Y;
		if (FMath::Abs(Determinant) > SMALL_NUMBER)
		{
			Out.Tangent = ((Edge1 * DeltaUV2.Y - Edge2 * DeltaUV1.Y) / Determinant).GetSafeNormal();
			Out.Bitangent = ((Edge2 * DeltaUV1.X - Edge1 * DeltaUV2.X) / Determinant).GetSafeNormal();
		}
		else
		{
			// Also the path taken when no UVs are given, since every UV then reads zero and the
			// determinant is 0.
			Out.Tangent = Edge1.GetSafeNormal();
			Out.Bitangent = Out.Normal ^ Out.Tangent;
		}
		return true;
	}

	// A unit vector square to Normal, for a vertex whose faces give no usable tangent.
	FVector AnyTangent(const FVector& Normal)
	{
		// Projecting an axis nearly parallel to Normal would leave almost nothing to normalise.
		// Normal (1,0,0) therefore takes Y, while (0,0,1) takes X.
		const FVector Axis = FMath::Abs(Normal.X) < 0.9f ? FVector(1.f, 0.f, 0.f) : FVector(0.f, 1.f, 0.f);
		return (Axis - Normal * (Normal | Axis)).GetSafeNormal();
	}
}

void UKismetProceduralMeshLibrary::CalculateTangentsForMesh(const TArray<FVector>& Vertices, const TArray<int32>& Triangles, const TArray<FVector2D>& UVs,
	TArray<FVector>& Normals, TArray<FProcMeshTangent>& Tangents)
{
	const int32 NumVertices = Vertices.Num();
	const TArray<int32> Group = GroupSamePositions(Vertices);
	TArray<FVector> NormalSum;
	TArray<FVector> TangentSum;
	TArray<FVector> BitangentSum;
	NormalSum.Init(FVector::ZeroVector, NumVertices);
	TangentSum.Init(FVector::ZeroVector, NumVertices);
	BitangentSum.Init(FVector::ZeroVector, NumVertices);
	const auto UVAt = [&UVs](int32 Index) { return Index < UVs.Num() ? UVs[Index] : FVector2D::ZeroVector; };

	// Left-over indices are ignored: 7 indices give two triangles.
	for (int32 Triangle = 0; Triangle + 2 < Triangles.Num(); Triangle += 3)
	{
		const int32 Corners[3] = {Triangles[Triangle], Triangles[Triangle + 1], Triangles[Triangle + 2]};
		if (!Vertices.IsValidIndex(Corners[0]) || !Vertices.IsValidIndex(Corners[1]) || !Vertices.IsValidIndex(Corners[2]))
		{
			continue;
		}
		FFaceBasis Face;
		if (!FaceBasis(Vertices[Corners[0]], Vertices[Corners[1]], Vertices[Corners[2]], UVAt(Corners[0]), UVAt(Corners[1]), UVAt(Corners[2]), Face))
		{
			continue;
		}
		for (int32 Corner : Corners)
		{
			const int32 Shared = Group[Corner];
			// The vectors added are of unit length, so a small face weighs as much as a large one.
			NormalSum[Shared] += Face.Normal;
			TangentSum[Shared] += Face.Tangent;
			BitangentSum[Shared] += Face.Bitangent;
		}
	}

	Normals.SetNum(NumVertices);
	Tangents.SetNum(NumVertices);
	for (int32 Index = 0; Index < NumVertices; ++Index)
	{
		const int32 Shared = Group[Index];
		FVector Normal = NormalSum[Shared].GetSafeNormal();
		// The sum is zero when no face reached the group, but also when its faces cancel, as two
		// back-to-back faces do.
		if (Normal.IsZero())
		{
			Normal = FVector(0.f, 0.f, 1.f);
		}
		FVector Tangent = (TangentSum[Shared] - Normal * (Normal | TangentSum[Shared])).GetSafeNormal();
		if (Tangent.IsZero())
		{
			Tangent = AnyTangent(Normal);
		}
		Normals[Index] = Normal;
		// Continuing the mirrored face above: the normal (0,0,1) crossed with the tangent (-1,0,0)
		// is (0,-1,0); its dot product with the bitangent (0,1,0) is -1, so the flip is set.
		Tangents[Index] = FProcMeshTangent(Tangent, ((Normal ^ Tangent) | BitangentSum[Shared]) < 0.f);
	}
}

void UKismetProceduralMeshLibrary::ConvertQuadToTriangles(TArray<int32>& Triangles, int32 Vert0, int32 Vert1, int32 Vert2, int32 Vert3)
{
	// Both triangles share the diagonal from Vert1 to Vert3 and keep the same winding. The indices
	// are appended unchecked, after whatever the array already holds.
	Triangles.Append({Vert0, Vert1, Vert3, Vert1, Vert2, Vert3});
}
