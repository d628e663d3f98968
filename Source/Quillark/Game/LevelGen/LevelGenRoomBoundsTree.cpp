#include "LevelGenRoomBoundsTree.h"

#include "LevelGenMap.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevelGenRoomBounds, Log, All);

namespace
{
	// About a thousand kilometres on a side: no generated map comes near, so a larger one is a
	// corrupt map and gets no grid rather than an allocation that could end the process.
	constexpr float MaxCells = 1024.f * 1024.f;

	FBox UnionOfRoomBoxes(const TArray<FLevelGenMapRoomInstance>& Rooms)
	{
		FBox Union = Rooms[0].Collision.AABB;
		for (int32 Index = 1; Index < Rooms.Num(); ++Index)
		{
			const FBox& Box = Rooms[Index].Collision.AABB;
			if (Box.IsValid)
			{
				Union = Union.IsValid ? Union + Box : Box;
			}
		}
		return Union;
	}
}

void FLevelGenRoomBoundsTree::Rebuild(const ULevelGenMap* InMap)
{
	Map = InMap;
	Cells.Reset();
	NumCellsX = NumCellsY = 0;
	Bounds = FBox(ForceInit);
	Origin = Size = FVector::ZeroVector;
	if (Map == nullptr || Map->Rooms.Num() == 0)
	{
		return;
	}
	Bounds = UnionOfRoomBoxes(Map->Rooms);
	Origin = Bounds.Min;
	Size = Bounds.Max - Bounds.Min;
	const float CellsX = 1.f + FMath::CeilToFloat(Size.X / (float)CellSize);
	const float CellsY = 1.f + FMath::CeilToFloat(Size.Y / (float)CellSize);
	if (!(CellsX * CellsY <= MaxCells))
	{
		UE_LOG(LogLevelGenRoomBounds, Error, TEXT("LevelGen: the rooms' bounds %s need more than %.0f grid cells; no room is found by position"), *Bounds.ToString(), MaxCells);
		return;
	}
	NumCellsX = (int32)CellsX;
	NumCellsY = (int32)CellsY;
	Cells.SetNum(NumCellsX * NumCellsY);
	TriangleGrids.Reset();
	TriangleGrids.SetNum(Map->Rooms.Num());
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		AddRoomToCells(Index, Map->Rooms[Index].Collision.AABB);
		BuildTriangleGrid(Index);
	}
}

void FLevelGenRoomBoundsTree::BuildTriangleGrid(int32 RoomIndex)
{
	const FMeshCollision& Collision = Map->Rooms[RoomIndex].Collision;
	const int32 NumTriangles = Collision.Tris.Num() / 3;
	if (NumTriangles < MinTrianglesForGrid || !Collision.AABB.IsValid)
	{
		return;
	}
	FTriangleGrid& Grid = TriangleGrids[RoomIndex];
	// About eight triangles a cell on a side's worth of the mesh.
	const int32 Side = FMath::Clamp(FMath::CeilToInt(FMath::Sqrt(NumTriangles / 8.f)), 1, 64);
	Grid.NumY = Grid.NumZ = Side;
	Grid.OriginY = Collision.AABB.Min.Y;
	Grid.OriginZ = Collision.AABB.Min.Z;
	Grid.CellY = FMath::Max((Collision.AABB.Max.Y - Collision.AABB.Min.Y) / Side, 1e-3f);
	Grid.CellZ = FMath::Max((Collision.AABB.Max.Z - Collision.AABB.Min.Z) / Side, 1e-3f);
	const auto CellOf = [](float Value, float Origin, float Cell, int32 Num) { return FMath::Clamp(FMath::FloorToInt((Value - Origin) / Cell), 0, Num - 1); };
	// Two passes over the triangles: count per cell, then fill, so the lists share one array.
	TArray<int32> Counts;
	Counts.SetNumZeroed(Side * Side + 1);
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		if (Pass == 1)
		{
			Grid.Starts.SetNum(Side * Side + 1);
			int32 Running = 0;
			for (int32 Cell = 0; Cell <= Side * Side; ++Cell)
			{
				Grid.Starts[Cell] = Running;
				Running += Counts[Cell];
				Counts[Cell] = Grid.Starts[Cell];
			}
			Grid.Vertices.SetNum(Running);
		}
		for (int32 First = 0; First + 2 < Collision.Tris.Num(); First += 3)
		{
			const FVector& A = Collision.Tris[First];
			const FVector& B = Collision.Tris[First + 1];
			const FVector& C = Collision.Tris[First + 2];
			// Closed extents: a triangle touching a cell's border is listed on both sides.
			const int32 MinY = CellOf(FMath::Min3(A.Y, B.Y, C.Y), Grid.OriginY, Grid.CellY, Side);
			const int32 MaxY = CellOf(FMath::Max3(A.Y, B.Y, C.Y), Grid.OriginY, Grid.CellY, Side);
			const int32 MinZ = CellOf(FMath::Min3(A.Z, B.Z, C.Z), Grid.OriginZ, Grid.CellZ, Side);
			const int32 MaxZ = CellOf(FMath::Max3(A.Z, B.Z, C.Z), Grid.OriginZ, Grid.CellZ, Side);
			for (int32 Z = MinZ; Z <= MaxZ; ++Z)
			{
				for (int32 Y = MinY; Y <= MaxY; ++Y)
				{
					const int32 Cell = Y + Z * Side;
					if (Pass == 0)
					{
						++Counts[Cell];
					}
					else
					{
						Grid.Vertices[Counts[Cell]++] = First;
					}
				}
			}
		}
	}
}

// A box lying on a cell border is listed on both sides of it. Ranges are held to the grid: a
// room outside the union (an invalid box) touches no cell.
void FLevelGenRoomBoundsTree::AddRoomToCells(int32 RoomIndex, const FBox& Box)
{
	if (!Box.IsValid)
	{
		return;
	}
	const float Cell = (float)CellSize;
	const int32 MinX = FMath::Max(0, FMath::FloorToInt((Box.Min.X - Origin.X) / Cell));
	const int32 MaxX = FMath::Min(NumCellsX - 1, FMath::CeilToInt((Box.Max.X - Origin.X) / Cell));
	const int32 MinY = FMath::Max(0, FMath::FloorToInt((Box.Min.Y - Origin.Y) / Cell));
	const int32 MaxY = FMath::Min(NumCellsY - 1, FMath::CeilToInt((Box.Max.Y - Origin.Y) / Cell));
	for (int32 Y = MinY; Y <= MaxY; ++Y)
	{
		for (int32 X = MinX; X <= MaxX; ++X)
		{
			Cells[X + Y * NumCellsX].RoomIndices.Add(RoomIndex);
		}
	}
}

const FLevelGenRoomBoundsTree::FGridCell* FLevelGenRoomBoundsTree::GetGridCellByPosition(const FVector& Position) const
{
	const float Cell = (float)CellSize;
	const float X = FMath::FloorToFloat((Position.X - Origin.X) / Cell);
	const float Y = FMath::FloorToFloat((Position.Y - Origin.Y) / Cell);
	// Compared as floats first: a far or non-finite position never reaches the integer cast.
	if (!(X >= 0.f && X < (float)NumCellsX && Y >= 0.f && Y < (float)NumCellsY))
	{
		return nullptr;
	}
	return &Cells[(int32)X + (int32)Y * NumCellsX];
}

bool FLevelGenRoomBoundsTree::RoomHolds(int32 RoomIndex, const FVector& Position) const
{
	if (!Map->Rooms.IsValidIndex(RoomIndex))
	{
		return false;
	}
	const FMeshCollision& Collision = Map->Rooms[RoomIndex].Collision;
	const FTriangleGrid* Grid = TriangleGrids.IsValidIndex(RoomIndex) ? &TriangleGrids[RoomIndex] : nullptr;
	if (Grid == nullptr || Grid->NumY == 0)
	{
		// A cell lists every room whose box touches it; the box test turns the others away
		// before their triangles are walked.
		return Collision.IsPointInside(Position, false);
	}
	const FBox& Box = Collision.AABB;
	if (!(Box.Min.X < Position.X && Position.X < Box.Max.X && Box.Min.Y < Position.Y && Position.Y < Box.Max.Y && Box.Min.Z < Position.Z && Position.Z < Box.Max.Z))
	{
		return false;
	}
	const int32 Y = FMath::Clamp(FMath::FloorToInt((Position.Y - Grid->OriginY) / Grid->CellY), 0, Grid->NumY - 1);
	const int32 Z = FMath::Clamp(FMath::FloorToInt((Position.Z - Grid->OriginZ) / Grid->CellZ), 0, Grid->NumZ - 1);
	const int32 Cell = Y + Z * Grid->NumY;
	int32 Crossings = 0;
	for (int32 Entry = Grid->Starts[Cell]; Entry < Grid->Starts[Cell + 1]; ++Entry)
	{
		Crossings += Collision.RayCrossesTriangleAt(Position, Grid->Vertices[Entry]) ? 1 : 0;
	}
	return (Crossings & 1) != 0;
}

int32 FLevelGenRoomBoundsTree::GetRoomIndexAtPosition(const FVector& Position, int32 PreferredRoomIndex) const
{
	const FGridCell* Cell = GetGridCellByPosition(Position);
	if (Cell == nullptr)
	{
		return -1;
	}
	if (PreferredRoomIndex != -1 && Cell->RoomIndices.Contains(PreferredRoomIndex) && RoomHolds(PreferredRoomIndex, Position))
	{
		return PreferredRoomIndex;
	}
	for (const int32 RoomIndex : Cell->RoomIndices)
	{
		if (RoomIndex != PreferredRoomIndex && RoomHolds(RoomIndex, Position))
		{
			return RoomIndex;
		}
	}
	return -1;
}

void FLevelGenRoomBoundsTree::GetRoomIndicesAtPosition(const FVector& Position, TArray<int32>& Out) const
{
	if (const FGridCell* Cell = GetGridCellByPosition(Position))
	{
		for (const int32 RoomIndex : Cell->RoomIndices)
		{
			if (RoomHolds(RoomIndex, Position))
			{
				Out.Add(RoomIndex);
			}
		}
	}
}
