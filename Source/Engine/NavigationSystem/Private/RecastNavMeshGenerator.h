#pragma once

#include "CoreMinimal.h"

class dtNavMesh;
struct FNavigationGeometry;

// What a build needs of the navigation mesh's settings (engine units).
struct FRecastBuildConfig
{
	float TileSizeUU = 1000.f;
	float CellSize = 19.f;
	float CellHeight = 10.f;
	float AgentRadius = 34.f;
	float AgentHeight = 144.f;
	float AgentMaxSlope = 44.f;
	float AgentMaxStepHeight = 35.f;
	float MinRegionArea = 0.f;
	float MergeRegionSize = 400.f;
	float MaxSimplificationError = 1.3f;
	// The area id and flags every polygon gets.
	uint8 DefaultAreaID = 0;
	uint16 DefaultAreaFlags = 1;
};

struct FRecastTileCoord
{
	int32 X = 0;
	int32 Y = 0;

	bool operator==(const FRecastTileCoord& Other) const { return X == Other.X && Y == Other.Y; }
};

/**
 * The square tiles of one mesh, fixed when the mesh is made: tile (X, Y) covers, in Recast
 * space, Origin + [X, X + 1) x [Y, Y + 1) tile widths on the x and z axes, for negative X and Y
 * too, so bounds that grow later still fall on the same squares.
 */
struct FRecastTileGrid
{
	float Origin[3] = {0.f, 0.f, 0.f};
	int32 TileSizeCells = 0;
	float TileWorld = 0.f;
	// Tiles the mesh can hold: 1 << TileBits.
	uint32 TileBits = 0;

	bool IsValid() const { return TileSizeCells > 0; }
	// The tile's square on the x and z axes (Min[1], Max[1] unset), without its border.
	void GetTileBox(int32 TileX, int32 TileY, float* OutMin, float* OutMax) const;
	// The engine-space box of the tile's square grown by Margin, over all heights.
	FBox GetTileEngineBox(int32 TileX, int32 TileY, float Margin) const;
};

// One tile's Detour data; Data is dtAlloc'ed and owned by whoever holds the result.
struct NAVIGATIONSYSTEM_API FRecastTileResult
{
	int32 TileX = 0;
	int32 TileY = 0;
	unsigned char* Data = nullptr;
	int32 DataSize = 0;
	int32 NumPolys = 0;

	void Free();
};

struct FRecastBuildResult
{
	// Owned by whoever takes it (dtFreeNavMesh); null when nothing was built.
	dtNavMesh* NavMesh = nullptr;
	int32 NumTiles = 0;
	int32 NumPolys = 0;
};

/**
 * Builds Detour tiles from geometry in Recast space, inside the bounds (engine boxes). A tile is
 * built only when a bounds box overlaps its square, and then only from what lies near it: the
 * bounds boxes that reach its square grown by the build's border, and the geometry whose box
 * touches one of those boxes grown by a tile width (as gathered) and reaches that square. So a
 * tile changes only when something near it changes, and rebuilding the tiles a change touches
 * gives the mesh a whole build would. Walkable ground outside every box is cut away. A tile
 * indexes its vertices in 16 bits: a tile that would need more is left out with an error.
 * BuildTile reads only its arguments and may run on any thread.
 */
class NAVIGATIONSYSTEM_API FRecastNavMeshGenerator
{
public:
	// Tiles over the bounds' union, with room for at least MinTiles; invalid without bounds or
	// with a grid too large for 32-bit polygon references.
	static FRecastTileGrid MakeGrid(const FRecastBuildConfig& Config, const TArray<FBox>& Bounds, int32 MinTiles);
	// An empty mesh over the grid; null when Detour refuses it.
	static dtNavMesh* MakeNavMesh(const FRecastTileGrid& Grid);
	// The tiles a bounds box overlaps.
	static void GetTilesInBounds(const FRecastTileGrid& Grid, const TArray<FBox>& Bounds, TArray<FRecastTileCoord>& OutTiles);
	// The tiles whose square grown by the build's border meets one of Areas on the ground plane.
	static void GetTilesTouching(const FRecastBuildConfig& Config, const FRecastTileGrid& Grid, const TArray<FBox>& Areas, TArray<FRecastTileCoord>& OutTiles);
	// How far past its square a tile's build reads, in engine units.
	static float GetTileBorder(const FRecastBuildConfig& Config);

	static FRecastTileResult BuildTile(const FRecastBuildConfig& Config, const FRecastTileGrid& Grid, const FNavigationGeometry& Geometry, const TArray<FBox>& Bounds,
		int32 TileX, int32 TileY);

	// Every tile at once, on the calling thread.
	static FRecastBuildResult Build(const FRecastBuildConfig& Config, const FNavigationGeometry& Geometry, const TArray<FBox>& Bounds);
};
