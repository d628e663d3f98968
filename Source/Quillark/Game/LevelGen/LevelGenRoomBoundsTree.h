#pragma once

#include "CoreMinimal.h"

class ULevelGenMap;

// A uniform grid in the XY plane over a map's rooms. Each cell lists, in ascending order, the
// rooms whose collision boxes touch it, so a position lookup tests only a few rooms' meshes.
// A room of many triangles also gets a grid over its box in the YZ plane (the plane the mesh
// test's +X ray is cast across), each cell listing the triangles whose YZ extent touches it, so
// its test walks one cell's triangles instead of all of them, with the same answer.
// The grids are a snapshot: rooms added to the map after Rebuild are not in them.
struct QUILLARK_API FLevelGenRoomBoundsTree
{
	struct FGridCell
	{
		TArray<int32> RoomIndices;
	};

	int32 CellSize = 1000;
	FVector Origin = FVector::ZeroVector;
	FVector Size = FVector::ZeroVector;
	FBox Bounds = FBox(ForceInit);
	int32 NumCellsX = 0;
	int32 NumCellsY = 0;
	// Row by row: the cell at (X, Y) is X + Y * NumCellsX.
	TArray<FGridCell> Cells;
	// Kept alive by the owner; an empty map or none gives an empty grid.
	const ULevelGenMap* Map = nullptr;

	// Rooms of fewer triangles test them all.
	static constexpr int32 MinTrianglesForGrid = 64;
	struct FTriangleGrid
	{
		float OriginY = 0.f;
		float OriginZ = 0.f;
		float CellY = 1.f;
		float CellZ = 1.f;
		int32 NumY = 0;
		int32 NumZ = 0;
		// Cell C lists the first vertices Vertices[Starts[C]] .. Vertices[Starts[C + 1] - 1].
		TArray<int32> Starts;
		TArray<int32> Vertices;
	};
	// Per room index; NumY 0 for a room without one.
	TArray<FTriangleGrid> TriangleGrids;

	void Rebuild(const ULevelGenMap* InMap);
	// The preferred room when it is listed at the position and its mesh holds it, else the first
	// listed room whose mesh holds it, else -1. Allocates nothing.
	int32 GetRoomIndexAtPosition(const FVector& Position, int32 PreferredRoomIndex) const;
	// Appends every listed room whose mesh holds the position, in ascending order.
	void GetRoomIndicesAtPosition(const FVector& Position, TArray<int32>& Out) const;

private:
	const FGridCell* GetGridCellByPosition(const FVector& Position) const;
	bool RoomHolds(int32 RoomIndex, const FVector& Position) const;
	void AddRoomToCells(int32 RoomIndex, const FBox& Box);
	void BuildTriangleGrid(int32 RoomIndex);
};
