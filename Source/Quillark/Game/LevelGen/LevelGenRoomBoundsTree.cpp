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
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		AddRoomToCells(Index, Map->Rooms[Index].Collision.AABB);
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
	// A cell lists every room whose box touches it; the box test turns the others away before
	// their triangles are walked.
	return Map->Rooms.IsValidIndex(RoomIndex) && Map->Rooms[RoomIndex].Collision.IsPointInside(Position, false);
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
