#include "Private/NavigationGeometry.h"
#include "Private/RecastNavMeshGenerator.h"

#include <gtest/gtest.h>

namespace
{
// The game's tile settings (ARecastNavMesh's defaults): 256-cell tiles with a five-cell border.
FRecastBuildConfig GameConfig()
{
	FRecastBuildConfig Config;
	Config.TileSizeUU = 4864.f;
	return Config;
}

struct FSolidCase
{
	FVector Center;
	FVector Extent;
	FRotator Rotation;
};

// A level of the kinds of solids rooms are made of: floors across tile edges, a second storey,
// walls, steps, a ramp, turned and tipped blocks, a pillar, a solid partly outside the bounds
// and one outside them all.
const FSolidCase Solids[] = {
	{FVector(0.f, 0.f, -10.f), FVector(6000.f, 4000.f, 10.f), FRotator::ZeroRotator},
	{FVector(-2500.f, 1500.f, 390.f), FVector(1500.f, 1200.f, 10.f), FRotator::ZeroRotator},
	{FVector(0.f, -1000.f, 150.f), FVector(3000.f, 20.f, 150.f), FRotator::ZeroRotator},
	{FVector(1200.f, 800.f, 15.f), FVector(300.f, 200.f, 15.f), FRotator::ZeroRotator},
	{FVector(1200.f, 800.f, 45.f), FVector(200.f, 150.f, 15.f), FRotator::ZeroRotator},
	{FVector(-800.f, 1500.f, 200.f), FVector(800.f, 150.f, 10.f), FRotator(25.f, 0.f, 0.f)},
	{FVector(2600.f, -2500.f, 100.f), FVector(400.f, 250.f, 100.f), FRotator(0.f, 33.f, 0.f)},
	{FVector(-3500.f, -2500.f, 60.f), FVector(300.f, 300.f, 60.f), FRotator(10.f, 47.f, 8.f)},
	{FVector(4000.f, 2500.f, 600.f), FVector(60.f, 60.f, 600.f), FRotator::ZeroRotator},
	{FVector(5800.f, -3800.f, 50.f), FVector(500.f, 500.f, 50.f), FRotator(0.f, 15.f, 0.f)},
	{FVector(20000.f, 20000.f, 0.f), FVector(100.f, 100.f, 100.f), FRotator::ZeroRotator},
};

uint64 Fnv1a(uint64 Hash, const unsigned char* Bytes, int32 Num)
{
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Hash = (Hash ^ Bytes[Index]) * 1099511628211ull;
	}
	return Hash;
}
}

// The tiles' Detour data, byte for byte, as the mesh's first builds made it: the run's paths,
// lines and hashes are made on these tiles, so a faster build must make the same bytes.
TEST(NavigationTileData, TheBuiltTilesKeepTheirBytes)
{
	FNavigationGeometry Geometry;
	for (const FSolidCase& Solid : Solids)
	{
		Geometry.AddBox(FTransform(FQuat(Solid.Rotation), Solid.Center), Solid.Extent);
	}
	const TArray<FBox> Bounds = {FBox(FVector(-6000.f, -4000.f, -200.f), FVector(6000.f, 4000.f, 1000.f)),
		FBox(FVector(-4000.f, 300.f, 300.f), FVector(-1000.f, 2700.f, 800.f))};
	const FRecastBuildConfig Config = GameConfig();
	const FRecastTileGrid Grid = FRecastNavMeshGenerator::MakeGrid(Config, Bounds, 1);
	TArray<FRecastTileCoord> Tiles;
	FRecastNavMeshGenerator::GetTilesInBounds(Grid, Bounds, Tiles);

	uint64 Hash = 14695981039346656037ull;
	int32 BuiltTiles = 0;
	int32 Polys = 0;
	for (const FRecastTileCoord& Tile : Tiles)
	{
		FRecastTileResult Result = FRecastNavMeshGenerator::BuildTile(Config, Grid, Geometry, Bounds, Tile.X, Tile.Y);
		if (Result.Data != nullptr)
		{
			++BuiltTiles;
			Polys += Result.NumPolys;
			Hash = Fnv1a(Hash, reinterpret_cast<const unsigned char*>(&Result.DataSize), sizeof(Result.DataSize));
			Hash = Fnv1a(Hash, Result.Data, Result.DataSize);
		}
		Result.Free();
	}
	EXPECT_EQ(Tiles.Num(), 6);
	EXPECT_EQ(BuiltTiles, 6);
	EXPECT_EQ(Polys, 93);
	EXPECT_EQ(Hash, 1586706478114944417ull);
}

// Ground ending near a bounds box's side, from a few cells inside it to a few beyond: the tile
// over that side keeps the bytes it had (no polygons where the ground never reaches the box).
TEST(NavigationTileData, GroundEndingNearABoundsSideKeepsItsTile)
{
	struct FCase
	{
		float GapCells;
		int32 Polys;
		uint64 Hash;
	};
	// An empty tile hashes to the starting value.
	const uint64 NoData = 14695981039346656037ull;
	const FCase Cases[] = {{-3.f, 1, 6156474549348647289ull}, {-1.f, 0, NoData}, {-0.5f, 0, NoData}, {0.f, 0, NoData}, {0.5f, 0, NoData}, {1.f, 0, NoData},
		{2.5f, 0, NoData}, {4.f, 0, NoData}};
	const FRecastBuildConfig Config = GameConfig();
	// The bounds' +X side at x = 1000; the floor lies beyond it, from the gap on.
	const TArray<FBox> Bounds = {FBox(FVector(-1000.f, -1000.f, -200.f), FVector(1000.f, 1000.f, 500.f))};
	const FRecastTileGrid Grid = FRecastNavMeshGenerator::MakeGrid(Config, Bounds, 1);
	for (const FCase& Case : Cases)
	{
		FNavigationGeometry Geometry;
		const float Near = 1000.f + Case.GapCells * Config.CellSize;
		Geometry.AddBox(FTransform(FVector(Near + 1000.f, 0.f, -10.f)), FVector(1000.f, 1000.f, 10.f));
		Geometry.AddBox(FTransform(FVector(0.f, 0.f, 300.f)), FVector(50.f, 50.f, 300.f));
		TArray<FRecastTileCoord> Tiles;
		FRecastNavMeshGenerator::GetTilesInBounds(Grid, Bounds, Tiles);
		uint64 Hash = 14695981039346656037ull;
		int32 Polys = 0;
		for (const FRecastTileCoord& Tile : Tiles)
		{
			FRecastTileResult Result = FRecastNavMeshGenerator::BuildTile(Config, Grid, Geometry, Bounds, Tile.X, Tile.Y);
			Polys += Result.NumPolys;
			Hash = Fnv1a(Hash, Result.Data, Result.DataSize);
			Result.Free();
		}
		EXPECT_EQ(Polys, Case.Polys) << "gap " << Case.GapCells << " cells";
		EXPECT_EQ(Hash, Case.Hash) << "gap " << Case.GapCells << " cells";
	}
}
