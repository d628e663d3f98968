#include "LevelGenRoomInfo.h"

#include "Game/LevelGen/LevelGenRoomDoor.h"

namespace
{
	constexpr float MinimapNormalEpsilon = 1e-8f;

	// Face normals summed per vertex, then made unit length where they do not vanish.
	TArray<FVector> SmoothMinimapNormals(const TArray<int32>& Indices, const TArray<FVector>& Pos)
	{
		TArray<FVector> Normals;
		Normals.Init(FVector::ZeroVector, Pos.Num());
		for (int32 Index = 0; Index + 2 < Indices.Num(); Index += 3)
		{
			const FVector& P0 = Pos[Indices[Index]];
			const FVector& P1 = Pos[Indices[Index + 1]];
			const FVector& P2 = Pos[Indices[Index + 2]];
			FVector Face = FVector::CrossProduct(P2 - P0, P1 - P0);
			const float LengthSq = Face.SizeSquared();
			if (LengthSq < MinimapNormalEpsilon)
			{
				Face = FVector::ZeroVector;
			}
			else if (LengthSq != 1.f)
			{
				Face /= FMath::Sqrt(LengthSq);
			}
			for (int32 Corner = 0; Corner < 3; ++Corner)
			{
				Normals[Indices[Index + Corner]] += Face;
			}
		}
		for (FVector& Normal : Normals)
		{
			const float LengthSq = Normal.SizeSquared();
			if (LengthSq > MinimapNormalEpsilon)
			{
				Normal /= FMath::Sqrt(LengthSq);
			}
		}
		return Normals;
	}
}

bool ULevelGenRoomInfo::ContainsDoorOfType(FName DoorType) const
{
	for (const ULevelGenRoomDoor* Door : Doors)
	{
		if (Door && Door->DoorType == DoorType)
		{
			return true;
		}
	}
	return false;
}

FMinimapMeshData ULevelGenRoomInfo::GetMinimapTriangles() const
{
	FMinimapMeshData Mesh;
	Mesh.Indices = MinimapTrianglesIndices;
	Mesh.Pos = MinimapTriangles;
	Mesh.Normal = MinimapTrianglesNormals;
	if (Mesh.Indices.Num() == 0)
	{
		Mesh.Indices.Reserve(Mesh.Pos.Num());
		for (int32 Index = 0; Index < Mesh.Pos.Num(); ++Index)
		{
			Mesh.Indices.Add(Index);
		}
	}
	if (Mesh.Normal.Num() == 0)
	{
		Mesh.Normal = SmoothMinimapNormals(Mesh.Indices, Mesh.Pos);
	}
	Mesh.Color.Reserve(Mesh.Pos.Num());
	for (int32 Index = 0; Index < Mesh.Pos.Num(); ++Index)
	{
		if (MinimapTrianglesColors.IsValidIndex(Index))
		{
			const FColor& C = MinimapTrianglesColors[Index];
			// Channels divided by 255, without gamma conversion.
			Mesh.Color.Add(FLinearColor(C.R / 255.f, C.G / 255.f, C.B / 255.f, C.A / 255.f));
		}
		else
		{
			Mesh.Color.Add(FLinearColor::White);
		}
	}
	return Mesh;
}
