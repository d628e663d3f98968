/*
 * Builds navigation tiles from gathered geometry by running Recast's voxel pipeline on one square
 * at a time, and packs each result as Detour tile data. A grid is laid over the bounds first, an
 * empty mesh is sized from it, and the tiles are then built and added; a full build chains these
 * steps, while the tile selectors let a caller choose squares to build separately. Grid and tiles
 * must come from the same settings, since cell size and tile width are used by both. Each tile has
 * its own builder, and its data belongs to the result until a mesh accepts it.
 */
#include "Private/RecastNavMeshGenerator.h"

#include "AI/Navigation/NavigationTypes.h"
#include "Private/NavigationGeometry.h"
#include "Private/RecastCoordinates.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cfloat>
#include <cmath>
#include <memory>

namespace
{
// Recast reports its failures through the context; they reach the log.
class FRecastLogContext : public rcContext
{
public:
	// True switches on both logging and timers; nothing here reads the timers, so they are
	// switched off again.
	FRecastLogContext()
		: rcContext(true)
	{
		enableTimer(false);
	}

protected:
	virtual void doLog(const rcLogCategory Category, const char* Message, const int Length) override
	{
		// Progress notes and warnings from Recast are dropped.
		if (Category == RC_LOG_ERROR)
		{
			UE_LOG(LogNavigation, Warning, TEXT("Recast: %.*s"), Length, Message);
		}
	}
};

// An axis-aligned box in Recast space, where index 1 is the height.
struct FRecastBox
{
	float Min[3];
	float Max[3];

	bool OverlapsXZ(const float* OtherMin, const float* OtherMax) const
	{
		// Edges that only touch count as overlapping.
		return Min[0] <= OtherMax[0] && Max[0] >= OtherMin[0] && Min[2] <= OtherMax[2] && Max[2] >= OtherMin[2];
	}
};

// Recast's objects must go back through their own free functions. These deleters let unique_ptr do
// that on every early return of BuildTile.
struct FHeightfieldDeleter { void operator()(rcHeightfield* Ptr) const { rcFreeHeightField(Ptr); } };
struct FCompactDeleter { void operator()(rcCompactHeightfield* Ptr) const { rcFreeCompactHeightfield(Ptr); } };
struct FContourDeleter { void operator()(rcContourSet* Ptr) const { rcFreeContourSet(Ptr); } };
struct FPolyMeshDeleter { void operator()(rcPolyMesh* Ptr) const { rcFreePolyMesh(Ptr); } };
struct FDetailDeleter { void operator()(rcPolyMeshDetail* Ptr) const { rcFreePolyMeshDetail(Ptr); } };

// The Recast settings of one tile, in cells.
rcConfig MakeTileConfig(const FRecastBuildConfig& Config, int32 TileSizeCells)
{
	rcConfig Cfg;
	memset(&Cfg, 0, sizeof(Cfg));
	Cfg.cs = Config.CellSize;
	Cfg.ch = Config.CellHeight;
	Cfg.walkableSlopeAngle = Config.AgentMaxSlope;
	// Height and radius round up and the climb rounds down, so rounding never admits an agent
	// where it would not fit. For example, a height of 144 in cells of 10 becomes 15, a step of 35
	// becomes 3, and a radius of 34 in cells of 19 becomes 2.
	Cfg.walkableHeight = int(std::ceil(Config.AgentHeight / Config.CellHeight));
	Cfg.walkableClimb = int(std::floor(Config.AgentMaxStepHeight / Config.CellHeight));
	Cfg.walkableRadius = int(std::ceil(Config.AgentRadius / Config.CellSize));
	Cfg.maxEdgeLen = int(1200.f / Config.CellSize);
	Cfg.maxSimplificationError = Config.MaxSimplificationError;
	// Both region limits are areas, hence the division by a cell's area: 10000 in cells of 19
	// gives 27 cells.
	Cfg.minRegionArea = int(Config.MinRegionArea / (Config.CellSize * Config.CellSize));
	Cfg.mergeRegionArea = int(Config.MergeRegionSize / (Config.CellSize * Config.CellSize));
	// Detour's own limit; it refuses a mesh with larger polygons.
	Cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
	Cfg.tileSize = TileSizeCells;
	// The border gives the tile its neighbours' ground, so erosion and regions near its sides come
	// out as they would on one large field. A radius of 2 cells gives a border of 5, and a tile of
	// 64 cells gets a field of 74.
	Cfg.borderSize = Cfg.walkableRadius + 3;
	Cfg.width = Cfg.tileSize + Cfg.borderSize * 2;
	Cfg.height = Cfg.tileSize + Cfg.borderSize * 2;
	// These two are in world units, unlike the cell counts above.
	Cfg.detailSampleDist = Config.CellSize * 6.f;
	Cfg.detailSampleMaxError = Config.CellHeight;
	return Cfg;
}

// Builds one tile from what lies near it; one builder per tile, so tiles build on any thread.
class FTileBuilder
{
public:
	FTileBuilder(const FRecastBuildConfig& InConfig, const FNavigationGeometry& InGeometry, int32 TileSizeCells)
		: Config(InConfig)
		, Geometry(InGeometry)
		, Cfg(MakeTileConfig(InConfig, TileSizeCells))
	{
	}

	// The tile's Detour data (dtAlloc'ed) and its polygon count; null when there is nothing.
	unsigned char* BuildTile(int32 TileX, int32 TileY, const float* TileMin, const float* TileMax, const TArray<FBox>& EngineBounds, int32& OutDataSize,
		int32& OutPolys);

private:
	bool SelectLocalBounds(const float* SquareMin, const float* SquareMax, const float* FieldMin, const float* FieldMax, const TArray<FBox>& EngineBounds);
	bool GatherTileTriangles(const float* Min, const float* Max, float& OutMinY, float& OutMaxY);
	// Whether a walkable triangle comes near a bounds box's part of the square.
	bool ReachesWalkableGround(const float* SquareMin, const float* SquareMax) const;
	void FillSolids(rcHeightfield& Solid);
	void CutOutsideBounds(rcCompactHeightfield& Compact);
	// The links that start on the tile's square: Detour keeps a link in the tile of its start.
	void GatherTileLinks(const float* SquareMin, const float* SquareMax);

	// Held by reference, so the config and the geometry must outlive the builder. Both are only
	// read, which is what lets builders on several threads share them.
	const FRecastBuildConfig& Config;
	const FNavigationGeometry& Geometry;
	const rcConfig Cfg;
	FRecastLogContext Context;
	// The bounds boxes that reach the tile's field, in both spaces, and the solids whose box
	// touches one of them grown by a tile width.
	TArray<FRecastBox> LocalBounds;
	TArray<FBox> LocalEngineBounds;
	// These two point into LocalBounds and are refilled for each row and cell; they are stale once
	// LocalBounds changes.
	TArray<const FRecastBox*> RowBounds;
	TArray<const FRecastBox*> CellBounds;
	TArray<int32> LocalSolids;
	// Three vertex indices for each triangle, with one entry in TileAreas to match.
	TArray<int32> TileTris;
	TArray<unsigned char> TileAreas;
	// The link arrays run in parallel: link i has its start and end in the six floats from 6 * i,
	// and one entry at i in each of the others.
	TArray<float> LinkVerts;
	TArray<float> LinkRadii;
	TArray<unsigned short> LinkFlags;
	TArray<unsigned char> LinkAreas;
	TArray<unsigned char> LinkDirections;
	TArray<unsigned int> LinkUserIds;
};

void FTileBuilder::GatherTileLinks(const float* SquareMin, const float* SquareMax)
{
	LinkVerts.Reset();
	LinkRadii.Reset();
	LinkFlags.Reset();
	LinkAreas.Reset();
	LinkDirections.Reset();
	LinkUserIds.Reset();
	for (const FNavigationGeometry::FLink& Link : Geometry.Links)
	{
		// Half-open on both axes, as Detour sorts a point into a tile.
		if (Link.Start[0] < SquareMin[0] || Link.Start[0] >= SquareMax[0] || Link.Start[2] < SquareMin[2] || Link.Start[2] >= SquareMax[2])
		{
			// A start on a shared side belongs to the next tile: with squares 0 to 100 and 100 to
			// 200, x = 100 goes to the second, so the link is stored once.
			continue;
		}
		LinkVerts.Append(Link.Start, 3);
		LinkVerts.Append(Link.End, 3);
		LinkRadii.Add(Link.Radius);
		LinkFlags.Add(Link.Flags);
		LinkAreas.Add(Link.Area);
		LinkDirections.Add(Link.bBothWays ? DT_OFFMESH_CON_BIDIR : 0);
		LinkUserIds.Add(Link.UserId);
	}
}

// Boxes that reach only the border are kept, because the ground there shapes the tile's edge. The
// tile is worth building only when a box reaches the square itself, which is what the return value
// says.
bool FTileBuilder::SelectLocalBounds(const float* SquareMin, const float* SquareMax, const float* FieldMin, const float* FieldMax, const TArray<FBox>& EngineBounds)
{
	LocalBounds.Reset();
	LocalEngineBounds.Reset();
	bool bOverSquare = false;
	for (const FBox& Engine : EngineBounds)
	{
		FRecastBox Box;
		RecastCoordinates::BoxToRecast(Engine, Box.Min, Box.Max);
		if (Box.OverlapsXZ(FieldMin, FieldMax))
		{
			LocalBounds.Add(Box);
			LocalEngineBounds.Add(Engine);
			bOverSquare |= Box.OverlapsXZ(SquareMin, SquareMax);
		}
	}
	LocalSolids.Reset();
	for (int32 Index = 0; Index < Geometry.Solids.Num(); ++Index)
	{
		for (const FBox& Engine : LocalEngineBounds)
		{
			// The test the gathering made, against the boxes near this tile only.
			if (Geometry.Solids[Index].EngineBox.Intersect(Engine.ExpandBy(Config.TileSizeUU)))
			{
				LocalSolids.Add(Index);
				// One match is enough; going on would list a solid near two boxes twice, and so
				// gather and fill it twice.
				break;
			}
		}
	}
	return bOverSquare;
}

bool FTileBuilder::GatherTileTriangles(const float* Min, const float* Max, float& OutMinY, float& OutMaxY)
{
	TileTris.Reset();
	// The range starts inverted so the first triangle sets both ends; it means something only when
	// the function returns true.
	OutMinY = FLT_MAX;
	OutMaxY = -FLT_MAX;
	for (const int32 Solid : LocalSolids)
	{
		// Each solid owns a fixed run of consecutive triangles, so its index alone gives their
		// range.
		for (int32 Tri = Solid * FNavigationGeometry::TrisPerSolid; Tri < (Solid + 1) * FNavigationGeometry::TrisPerSolid; ++Tri)
		{
			float TMin[3];
			float TMax[3];
			rcVcopy(TMin, &Geometry.Verts[Geometry.Tris[Tri * 3] * 3]);
			rcVcopy(TMax, TMin);
			for (int32 Corner = 1; Corner < 3; ++Corner)
			{
				rcVmin(TMin, &Geometry.Verts[Geometry.Tris[Tri * 3 + Corner] * 3]);
				rcVmax(TMax, &Geometry.Verts[Geometry.Tris[Tri * 3 + Corner] * 3]);
			}
			// Tested by the triangle's box on x and z only. Heights are not filtered here;
			// BuildTile limits them to the bounds afterwards.
			if (TMin[0] > Max[0] || TMax[0] < Min[0] || TMin[2] > Max[2] || TMax[2] < Min[2])
			{
				continue;
			}
			// The indices still refer to the shared vertex array, so no vertices are copied.
			TileTris.Append(&Geometry.Tris[Tri * 3], 3);
			OutMinY = FMath::Min(OutMinY, TMin[1]);
			OutMaxY = FMath::Max(OutMaxY, TMax[1]);
		}
	}
	return TileTris.Num() > 0;
}

// Walkable spans come only from walkable triangles (a solid's fill is unwalkable; merging and
// the filters make a span walkable only over one that is), and a polygon only from a walkable
// span over the square (the border is painted a region of its own) whose cell's centre lies in
// a bounds box (the cut). So with no walkable triangle within two cells of a box's part of the
// square, the build would end with no polygons: it is not run.
bool FTileBuilder::ReachesWalkableGround(const float* SquareMin, const float* SquareMax) const
{
	const float Margin = 2.f * Cfg.cs;
	for (const FRecastBox& Box : LocalBounds)
	{
		// The box is clipped to the square and then grown: a box from 0 to 300 on a square from
		// 200 to 400, in cells of 10, gives 180 to 320.
		const float MinX = FMath::Max(Box.Min[0], SquareMin[0]) - Margin;
		const float MaxX = FMath::Min(Box.Max[0], SquareMax[0]) + Margin;
		const float MinZ = FMath::Max(Box.Min[2], SquareMin[2]) - Margin;
		const float MaxZ = FMath::Min(Box.Max[2], SquareMax[2]) + Margin;
		for (int32 Tri = 0; Tri < TileAreas.Num(); ++Tri)
		{
			// Depends on rcMarkWalkableTriangles having run; a triangle that is too steep is still
			// RC_NULL_AREA.
			if (TileAreas[Tri] == RC_NULL_AREA)
			{
				continue;
			}
			float TMin[3];
			float TMax[3];
			rcVcopy(TMin, &Geometry.Verts[TileTris[Tri * 3] * 3]);
			rcVcopy(TMax, TMin);
			for (int32 Corner = 1; Corner < 3; ++Corner)
			{
				rcVmin(TMin, &Geometry.Verts[TileTris[Tri * 3 + Corner] * 3]);
				rcVmax(TMax, &Geometry.Verts[TileTris[Tri * 3 + Corner] * 3]);
			}
			if (TMin[0] <= MaxX && TMax[0] >= MinX && TMin[2] <= MaxZ && TMax[2] >= MinZ)
			{
				return true;
			}
		}
	}
	return false;
}

// The field's cells from the engine height Bottom up to Top.
void ColumnCells(const rcHeightfield& Field, float Bottom, float Top, int32& OutLow, int32& OutHigh)
{
	// A partly filled cell counts as full: with cells of 10 from height 0, a column from 15 to 42
	// covers cells 1 to 5. The clamps can leave Low above High when the column misses the field,
	// which the caller must check.
	OutLow = FMath::Max(0, int32(std::floor((Bottom - Field.bmin[1]) / Field.ch)));
	OutHigh = FMath::Min(RC_SPAN_MAX_HEIGHT, int32(std::ceil((Top - Field.bmin[1]) / Field.ch)));
}

// Triangles give only a solid's shell. Filling the columns between its faces keeps the space
// inside from being taken for open room with a floor.
void FTileBuilder::FillSolids(rcHeightfield& Solid)
{
	for (const int32 Index : LocalSolids)
	{
		const FNavigationGeometry::FSolid& Box = Geometry.Solids[Index];
		if (Box.Min[0] > Solid.bmax[0] || Box.Max[0] < Solid.bmin[0] || Box.Min[2] > Solid.bmax[2] || Box.Max[2] < Solid.bmin[2])
		{
			continue;
		}
		// The range of cells under the solid's box, clipped to the field so that the loops stay
		// inside the grid.
		const int32 MinX = FMath::Max(0, int32(std::floor((Box.Min[0] - Solid.bmin[0]) / Solid.cs)));
		const int32 MaxX = FMath::Min(Solid.width - 1, int32(std::floor((Box.Max[0] - Solid.bmin[0]) / Solid.cs)));
		const int32 MinZ = FMath::Max(0, int32(std::floor((Box.Min[2] - Solid.bmin[2]) / Solid.cs)));
		const int32 MaxZ = FMath::Min(Solid.height - 1, int32(std::floor((Box.Max[2] - Solid.bmin[2]) / Solid.cs)));
		// An upright box's columns all span the same cells.
		int32 UprightLow = 0;
		// Low 0 above High -1 is an empty range, so an upright box without bUprightHit adds no
		// span.
		int32 UprightHigh = -1;
		if (Box.bUpright && Box.bUprightHit)
		{
			ColumnCells(Solid, Box.UprightBottom, Box.UprightTop, UprightLow, UprightHigh);
		}
		for (int32 Z = MinZ; Z <= MaxZ; ++Z)
		{
			for (int32 X = MinX; X <= MaxX; ++X)
			{
				// A column is sampled at its cell's centre: with cells of 10 starting at -50, X =
				// 3 samples at -15.
				const float CellX = Solid.bmin[0] + (X + 0.5f) * Solid.cs;
				const float CellZ = Solid.bmin[2] + (Z + 0.5f) * Solid.cs;
				float Bottom = 0.f;
				float Top = 0.f;
				// Recast's (x, z) is the engine's (-X, -Y); its heights are the engine's Z.
				if (!Box.GetColumn(-CellX, -CellZ, Bottom, Top))
				{
					continue;
				}
				int32 Low = UprightLow;
				int32 High = UprightHigh;
				// A tilted box has a different height range over each cell, so it is worked out
				// per column.
				if (!Box.bUpright)
				{
					ColumnCells(Solid, Bottom, Top, Low, High);
				}
				// A column below the field has a negative High, and the cast to unsigned short
				// would turn -3 into 65533, a span up through the whole field.
				if (Low <= High)
				{
					// Unwalkable itself; where it meets the top face the face's walkable flag wins.
					rcAddSpan(&Context, Solid, X, Z, (unsigned short)Low, (unsigned short)High, RC_NULL_AREA, Cfg.walkableClimb);
				}
			}
		}
	}
}

// Unmarks the spans whose floor lies outside all the local bounds boxes, so that no region or
// polygon grows there.
void FTileBuilder::CutOutsideBounds(rcCompactHeightfield& Compact)
{
	// The boxes a row's centre line crosses, then those over a cell's centre: a span is
	// tested against the few boxes above its cell, on its height alone.
	for (int32 Z = 0; Z < Compact.height; ++Z)
	{
		const float WorldZ = Compact.bmin[2] + (Z + 0.5f) * Compact.cs;
		RowBounds.Reset();
		for (const FRecastBox& Box : LocalBounds)
		{
			if (WorldZ >= Box.Min[2] && WorldZ <= Box.Max[2])
			{
				RowBounds.Add(&Box);
			}
		}
		for (int32 X = 0; X < Compact.width; ++X)
		{
			const rcCompactCell& Cell = Compact.cells[X + Z * Compact.width];
			if (Cell.count == 0)
			{
				continue;
			}
			const float WorldX = Compact.bmin[0] + (X + 0.5f) * Compact.cs;
			CellBounds.Reset();
			for (const FRecastBox* Box : RowBounds)
			{
				if (WorldX >= Box->Min[0] && WorldX <= Box->Max[0])
				{
					CellBounds.Add(Box);
				}
			}
			// A cell's spans lie next to each other in the compact field, starting at Cell.index.
			for (unsigned int Span = Cell.index; Span < Cell.index + unsigned(Cell.count); ++Span)
			{
				// The span's y is its floor in cells above the field's base: base 100, y 12 and
				// cells of 10 give 220.
				const float WorldY = Compact.bmin[1] + Compact.spans[Span].y * Compact.ch;
				bool bInside = false;
				for (const FRecastBox* Box : CellBounds)
				{
					if (WorldY >= Box->Min[1] && WorldY <= Box->Max[1])
					{
						bInside = true;
						break;
					}
				}
				if (!bInside)
				{
					Compact.areas[Span] = RC_NULL_AREA;
				}
			}
		}
	}
}

// Each stage feeds the next, and a null return means either an empty tile or a failed stage. The
// size and count stay 0 unless the data was made.
unsigned char* FTileBuilder::BuildTile(int32 TileX, int32 TileY, const float* SquareMin, const float* SquareMax, const TArray<FBox>& EngineBounds, int32& OutDataSize,
	int32& OutPolys)
{
	OutDataSize = 0;
	OutPolys = 0;
	rcConfig TileCfg = Cfg;
	rcVcopy(TileCfg.bmin, SquareMin);
	rcVcopy(TileCfg.bmax, SquareMax);
	// Only x and z grow by the border, 5 cells of 20 adding 100 to each side; the heights are set
	// further down from the geometry.
	const float Border = TileCfg.borderSize * TileCfg.cs;
	TileCfg.bmin[0] -= Border;
	TileCfg.bmin[2] -= Border;
	TileCfg.bmax[0] += Border;
	TileCfg.bmax[2] += Border;
	// A true result also guarantees at least one entry in LocalBounds, which the use of its first
	// element below relies on.
	if (!SelectLocalBounds(SquareMin, SquareMax, TileCfg.bmin, TileCfg.bmax, EngineBounds))
	{
		return nullptr;
	}
	// The heights of the boxes near the tile bound its field.
	float TileMin[3] = {SquareMin[0], LocalBounds[0].Min[1], SquareMin[2]};
	float TileMax[3] = {SquareMax[0], LocalBounds[0].Max[1], SquareMax[2]};
	for (const FRecastBox& Box : LocalBounds)
	{
		TileMin[1] = FMath::Min(TileMin[1], Box.Min[1]);
		TileMax[1] = FMath::Max(TileMax[1], Box.Max[1]);
	}

	float GeometryMinY = 0.f;
	float GeometryMaxY = 0.f;
	if (!GatherTileTriangles(TileCfg.bmin, TileCfg.bmax, GeometryMinY, GeometryMaxY))
	{
		return nullptr;
	}
	// The field spans the geometry's heights inside the bounds, with room for an agent on top.
	TileCfg.bmin[1] = FMath::Max(TileMin[1], GeometryMinY) - TileCfg.ch;
	// With bounds from 0 to 500, geometry from -1000 to 80, an agent of 144 and cells 10 high, the
	// field runs from -10 to 224. The lower end sits one cell down, so ground at the very bottom
	// still has a cell under it.
	TileCfg.bmax[1] = FMath::Min(TileMax[1], GeometryMaxY) + Config.AgentHeight;
	// Happens when the geometry lies far enough above or below the bounds.
	if (TileCfg.bmin[1] >= TileCfg.bmax[1])
	{
		return nullptr;
	}

	const int32 NumTileTris = TileTris.Num() / 3;
	// rcMarkWalkableTriangles writes only the triangles it accepts, so the rest must already be 0,
	// which is RC_NULL_AREA.
	TileAreas.SetNumZeroed(NumTileTris);
	rcMarkWalkableTriangles(&Context, TileCfg.walkableSlopeAngle, Geometry.Verts.GetData(), Geometry.Verts.Num() / 3, TileTris.GetData(), NumTileTris, TileAreas.GetData());
	if (!ReachesWalkableGround(SquareMin, SquareMax))
	{
		return nullptr;
	}
	std::unique_ptr<rcHeightfield, FHeightfieldDeleter> Solid(rcAllocHeightfield());
	if (!Solid || !rcCreateHeightfield(&Context, *Solid, TileCfg.width, TileCfg.height, TileCfg.bmin, TileCfg.bmax, TileCfg.cs, TileCfg.ch))
	{
		return nullptr;
	}
	if (!rcRasterizeTriangles(&Context, Geometry.Verts.GetData(), Geometry.Verts.Num() / 3, TileTris.GetData(), TileAreas.GetData(), NumTileTris, *Solid, TileCfg.walkableClimb))
	{
		return nullptr;
	}
	// Before the filters, because they judge steps and headroom from the spans, and a solid's
	// inside has to count as blocked.
	FillSolids(*Solid);
	// This filter only makes spans walkable and the next two only take that away, so running it
	// first leaves ledges and low ceilings the last word.
	rcFilterLowHangingWalkableObstacles(&Context, TileCfg.walkableClimb, *Solid);
	rcFilterLedgeSpans(&Context, TileCfg.walkableHeight, TileCfg.walkableClimb, *Solid);
	rcFilterWalkableLowHeightSpans(&Context, TileCfg.walkableHeight, *Solid);

	std::unique_ptr<rcCompactHeightfield, FCompactDeleter> Compact(rcAllocCompactHeightfield());
	if (!Compact || !rcBuildCompactHeightfield(&Context, TileCfg.walkableHeight, TileCfg.walkableClimb, *Solid, *Compact))
	{
		return nullptr;
	}
	// The compact field holds all that later stages need, so the larger one is released before
	// they allocate.
	Solid.reset();
	if (!rcErodeWalkableArea(&Context, TileCfg.walkableRadius, *Compact))
	{
		return nullptr;
	}
	// After the erosion: a bounds face is a cut through the ground, not a wall to keep off.
	CutOutsideBounds(*Compact);
	// rcBuildRegions grows its regions from the distance field, so that must be built first, and
	// both must see the areas after the cut.
	if (!rcBuildDistanceField(&Context, *Compact)
		|| !rcBuildRegions(&Context, *Compact, TileCfg.borderSize, TileCfg.minRegionArea, TileCfg.mergeRegionArea))
	{
		return nullptr;
	}

	std::unique_ptr<rcContourSet, FContourDeleter> Contours(rcAllocContourSet());
	// No contours means no region survived: an empty tile, not an error.
	if (!Contours || !rcBuildContours(&Context, *Compact, TileCfg.maxSimplificationError, TileCfg.maxEdgeLen, *Contours) || Contours->nconts == 0)
	{
		return nullptr;
	}
	std::unique_ptr<rcPolyMesh, FPolyMeshDeleter> PolyMesh(rcAllocPolyMesh());
	if (!PolyMesh || !rcBuildPolyMesh(&Context, *Contours, TileCfg.maxVertsPerPoly, *PolyMesh) || PolyMesh->npolys == 0)
	{
		return nullptr;
	}
	std::unique_ptr<rcPolyMeshDetail, FDetailDeleter> Detail(rcAllocPolyMeshDetail());
	if (!Detail || !rcBuildPolyMeshDetail(&Context, *PolyMesh, *Compact, TileCfg.detailSampleDist, TileCfg.detailSampleMaxError, *Detail))
	{
		return nullptr;
	}
	// Vertex indices are 16 bits, and Detour refuses such a mesh too; the check here lets the log
	// say which tile and why.
	if (PolyMesh->nverts >= 0xffff)
	{
		UE_LOG(LogNavigation, Error, TEXT("Tile (%d, %d) needs %d vertices, more than a tile can index; it is left out"), TileX, TileY, PolyMesh->nverts);
		return nullptr;
	}

	for (int32 Poly = 0; Poly < PolyMesh->npolys; ++Poly)
	{
		// All ground polygons take the configured area and flags. Recast leaves the flags for its
		// caller to fill, and a Detour filter passes only polygons that share a flag with its
		// include set.
		PolyMesh->areas[Poly] = Config.DefaultAreaID;
		PolyMesh->flags[Poly] = Config.DefaultAreaFlags;
	}
	dtNavMeshCreateParams Params;
	// Zeroed so that fields not set below, such as the link arrays of a tile without links, read
	// as absent.
	memset(&Params, 0, sizeof(Params));
	Params.verts = PolyMesh->verts;
	Params.vertCount = PolyMesh->nverts;
	Params.polys = PolyMesh->polys;
	Params.polyAreas = PolyMesh->areas;
	Params.polyFlags = PolyMesh->flags;
	Params.polyCount = PolyMesh->npolys;
	Params.nvp = PolyMesh->nvp;
	Params.detailMeshes = Detail->meshes;
	Params.detailVerts = Detail->verts;
	Params.detailVertsCount = Detail->nverts;
	Params.detailTris = Detail->tris;
	Params.detailTriCount = Detail->ntris;
	// Uses the square without its border; otherwise a link near a side would be stored by two
	// tiles.
	GatherTileLinks(SquareMin, SquareMax);
	if (LinkRadii.Num() > 0)
	{
		Params.offMeshConVerts = LinkVerts.GetData();
		Params.offMeshConRad = LinkRadii.GetData();
		Params.offMeshConFlags = LinkFlags.GetData();
		Params.offMeshConAreas = LinkAreas.GetData();
		Params.offMeshConDir = LinkDirections.GetData();
		Params.offMeshConUserID = LinkUserIds.GetData();
		Params.offMeshConCount = LinkRadii.Num();
	}
	// World units here, where the Recast settings held cells.
	Params.walkableHeight = Config.AgentHeight;
	Params.walkableRadius = Config.AgentRadius;
	Params.walkableClimb = Config.AgentMaxStepHeight;
	Params.tileX = TileX;
	Params.tileY = TileY;
	Params.tileLayer = 0;
	// rcBuildContours has already taken the border off these bounds, and the mesh's vertices are
	// cell offsets from them.
	rcVcopy(Params.bmin, PolyMesh->bmin);
	rcVcopy(Params.bmax, PolyMesh->bmax);
	Params.cs = TileCfg.cs;
	Params.ch = TileCfg.ch;
	// The tree is what box queries, and so nearest-polygon searches, walk within a tile.
	Params.buildBvTree = true;

	unsigned char* Data = nullptr;
	int DataSize = 0;
	if (!dtCreateNavMeshData(&Params, &Data, &DataSize))
	{
		UE_LOG(LogNavigation, Warning, TEXT("Tile (%d, %d): Detour could not make its data"), TileX, TileY);
		return nullptr;
	}
	OutDataSize = DataSize;
	// Ground polygons only; those Detour adds for links are not counted.
	OutPolys = PolyMesh->npolys;
	return Data;
}

// Rounds up to a power of two: 5 gives 8, while 0 and 1 give 1.
uint32 NextPow2(uint32 Value)
{
	uint32 Result = 1;
	while (Result < Value)
	{
		Result <<= 1;
	}
	return Result;
}

// Rounds down: 8 and 9 both give 3, while 0 and 1 give 0. After NextPow2 the result is exact.
uint32 Log2(uint32 Value)
{
	uint32 Result = 0;
	while ((1u << (Result + 1)) <= Value)
	{
		++Result;
	}
	return Result;
}
}

// The square is flat, with both heights at the origin's, so callers must supply a height range
// themselves. With an origin of -1000 and tiles of 640, tile 2 runs from 280 to 920.
void FRecastTileGrid::GetTileBox(int32 TileX, int32 TileY, float* OutMin, float* OutMax) const
{
	OutMin[0] = Origin[0] + TileX * TileWorld;
	OutMin[1] = Origin[1];
	OutMin[2] = Origin[2] + TileY * TileWorld;
	OutMax[0] = OutMin[0] + TileWorld;
	OutMax[1] = Origin[1];
	OutMax[2] = OutMin[2] + TileWorld;
}

// Mirroring swaps the ends: Recast x from 100 to 200 is engine X from -200 to -100, and a margin
// of 10 widens that to -210 and -90. The height range is made large enough to take in anything.
FBox FRecastTileGrid::GetTileEngineBox(int32 TileX, int32 TileY, float Margin) const
{
	float Min[3];
	float Max[3];
	GetTileBox(TileX, TileY, Min, Max);
	// Recast (x, z) is the engine's (-X, -Y).
	return FBox(FVector(-Max[0] - Margin, -Max[2] - Margin, -1e20f), FVector(-Min[0] + Margin, -Min[2] + Margin, 1e20f));
}

// The data must have come from dtAlloc, as dtCreateNavMeshData's does. dtFree accepts null, so
// calling this twice is harmless; the tile's coordinates are kept.
void FRecastTileResult::Free()
{
	dtFree(Data);
	Data = nullptr;
	DataSize = 0;
	NumPolys = 0;
}

namespace
{
int32 TileSizeCellsOf(const FRecastBuildConfig& Config)
{
	// A tile is a whole number of cells, so it may come out narrower than asked: 1000 in cells of
	// 19 gives 52 cells, or 988 units.
	return FMath::Max(8, int32(Config.TileSizeUU / Config.CellSize));
}

// The tiles whose squares grown by Margin (Recast units) meet the box on the x and z axes; a
// square whose far edge only touches the box's near face is not one of them.
void AddTilesOverlapping(const FRecastTileGrid& Grid, const FBox& Engine, float Margin, TArray<FRecastTileCoord>& OutTiles)
{
	float Min[3];
	float Max[3];
	RecastCoordinates::BoxToRecast(Engine, Min, Max);
	// Floor, not a plain cast, so that a position just left of the origin falls in tile -1 instead
	// of 0. The result is not limited to the grid.
	const int32 MinX = int32(std::floor((Min[0] - Margin - Grid.Origin[0]) / Grid.TileWorld));
	// With tiles of 100, a box from 100 to 200 gives tile 1 alone, where a floor would add tile 2.
	// The outer maximum keeps a box without width on a tile's side: at 200 the ceiling gives 1,
	// and it is raised to 2.
	const int32 MaxX = FMath::Max(MinX, int32(std::ceil((Max[0] + Margin - Grid.Origin[0]) / Grid.TileWorld)) - 1);
	const int32 MinY = int32(std::floor((Min[2] - Margin - Grid.Origin[2]) / Grid.TileWorld));
	const int32 MaxY = FMath::Max(MinY, int32(std::ceil((Max[2] + Margin - Grid.Origin[2]) / Grid.TileWorld)) - 1);
	for (int32 TileY = MinY; TileY <= MaxY; ++TileY)
	{
		for (int32 TileX = MinX; TileX <= MaxX; ++TileX)
		{
			// Boxes may share tiles, and a tile listed twice would be built twice.
			OutTiles.AddUnique({TileX, TileY});
		}
	}
}

// Rows in order, each from its first column: the order tiles are added to a mesh in.
void SortTiles(TArray<FRecastTileCoord>& Tiles)
{
	Tiles.Sort([](const FRecastTileCoord& A, const FRecastTileCoord& B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; });
}
}

FRecastTileGrid FRecastNavMeshGenerator::MakeGrid(const FRecastBuildConfig& Config, const TArray<FBox>& Bounds, int32 MinTiles)
{
	FRecastTileGrid Grid;
	if (Bounds.Num() == 0 || Config.CellSize <= 0.f || Config.CellHeight <= 0.f)
	{
		// A failure returns the grid as constructed; MakeNavMesh and BuildTile check IsValid
		// before they use one.
		return Grid;
	}
	FRecastBox Union = {};
	for (int32 Index = 0; Index < Bounds.Num(); ++Index)
	{
		FRecastBox Box;
		RecastCoordinates::BoxToRecast(Bounds[Index], Box.Min, Box.Max);
		// The first box seeds the union; growing it from zeros would stretch it to take in the
		// world's origin.
		if (Index == 0)
		{
			Union = Box;
		}
		rcVmin(Union.Min, Box.Min);
		rcVmax(Union.Max, Box.Max);
	}
	const int32 TileSizeCells = TileSizeCellsOf(Config);
	const float TileWorld = TileSizeCells * Config.CellSize;
	// Rounded up, so the last tile may reach past the bounds: a width of 2500 in tiles of 988
	// needs 3.
	const int32 TilesX = FMath::Max(1, int32(std::ceil((Union.Max[0] - Union.Min[0]) / TileWorld)));
	const int32 TilesY = FMath::Max(1, int32(std::ceil((Union.Max[2] - Union.Min[2]) / TileWorld)));
	// Polygon references are 32 bits: tile bits, polygon bits and at least 10 salt bits.
	const uint32 TileBits = Log2(NextPow2(FMath::Max(uint32(TilesX) * uint32(TilesY), uint32(FMath::Max(1, MinTiles)))));
	// Tile and polygon bits share 22, so 14 tile bits already leave only 8, or 256 polygons a
	// tile. A grid of 5 x 3 tiles rounds up to 16 and takes 4 bits.
	if (TileBits > 14)
	{
		UE_LOG(LogNavigation, Error, TEXT("Navigation bounds need %d x %d tiles, more than a mesh can address; nothing is built"), TilesX, TilesY);
		return Grid;
	}
	rcVcopy(Grid.Origin, Union.Min);
	Grid.TileSizeCells = TileSizeCells;
	Grid.TileWorld = TileWorld;
	Grid.TileBits = TileBits;
	return Grid;
}

dtNavMesh* FRecastNavMeshGenerator::MakeNavMesh(const FRecastTileGrid& Grid)
{
	if (!Grid.IsValid())
	{
		return nullptr;
	}
	dtNavMeshParams Params;
	memset(&Params, 0, sizeof(Params));
	rcVcopy(Params.orig, Grid.Origin);
	Params.tileWidth = Grid.TileWorld;
	Params.tileHeight = Grid.TileWorld;
	Params.maxTiles = 1 << Grid.TileBits;
	// Whatever the tiles do not use of the 22 bits goes to polygons: 4 tile bits give 16 tiles of
	// up to 262144 polygons, and the 10 bits left are the fewest Detour accepts for its salt.
	Params.maxPolys = 1 << (22 - Grid.TileBits);
	dtNavMesh* NavMesh = dtAllocNavMesh();
	if (NavMesh == nullptr || dtStatusFailed(NavMesh->init(&Params)))
	{
		dtFreeNavMesh(NavMesh);
		return nullptr;
	}
	return NavMesh;
}

float FRecastNavMeshGenerator::GetTileBorder(const FRecastBuildConfig& Config)
{
	// Goes through MakeTileConfig so that the border cannot drift from the one BuildTile uses: a
	// radius of 34 in cells of 19 gives 5 cells, or 95 units.
	const rcConfig Cfg = MakeTileConfig(Config, TileSizeCellsOf(Config));
	return Cfg.borderSize * Cfg.cs;
}

void FRecastNavMeshGenerator::GetTilesInBounds(const FRecastTileGrid& Grid, const TArray<FBox>& Bounds, TArray<FRecastTileCoord>& OutTiles)
{
	OutTiles.Reset();
	for (const FBox& Box : Bounds)
	{
		// No margin: a square that the bounds reach only through its border would hold no
		// polygons.
		AddTilesOverlapping(Grid, Box, 0.f, OutTiles);
	}
	SortTiles(OutTiles);
}

void FRecastNavMeshGenerator::GetTilesTouching(const FRecastBuildConfig& Config, const FRecastTileGrid& Grid, const TArray<FBox>& Areas, TArray<FRecastTileCoord>& OutTiles)
{
	OutTiles.Reset();
	const float Border = GetTileBorder(Config);
	for (const FBox& Area : Areas)
	{
		// Geometry inside a tile's border shapes the tile as well, so with a border of 95 a change
		// 50 units outside a square still selects it.
		AddTilesOverlapping(Grid, Area, Border, OutTiles);
	}
	SortTiles(OutTiles);
}

FRecastTileResult FRecastNavMeshGenerator::BuildTile(const FRecastBuildConfig& Config, const FRecastTileGrid& Grid, const FNavigationGeometry& Geometry,
	const TArray<FBox>& Bounds, int32 TileX, int32 TileY)
{
	FRecastTileResult Result;
	Result.TileX = TileX;
	Result.TileY = TileY;
	if (!Grid.IsValid() || Geometry.NumTris() == 0)
	{
		// The null data is a valid answer: given to ReplaceTile, it clears the tile's place.
		return Result;
	}
	float SquareMin[3];
	float SquareMax[3];
	Grid.GetTileBox(TileX, TileY, SquareMin, SquareMax);
	// A builder for each call keeps the working arrays private to it, so calls may run side by
	// side.
	FTileBuilder Builder(Config, Geometry, Grid.TileSizeCells);
	Result.Data = Builder.BuildTile(TileX, TileY, SquareMin, SquareMax, Bounds, Result.DataSize, Result.NumPolys);
	return Result;
}

FRecastBuildResult FRecastNavMeshGenerator::Build(const FRecastBuildConfig& Config, const FNavigationGeometry& Geometry, const TArray<FBox>& Bounds)
{
	FRecastBuildResult Result;
	const FRecastTileGrid Grid = MakeGrid(Config, Bounds, 1);
	// Without triangles no mesh is made, and the null check below covers that as well as an
	// unusable grid.
	dtNavMesh* NavMesh = Geometry.NumTris() > 0 ? MakeNavMesh(Grid) : nullptr;
	if (NavMesh == nullptr)
	{
		return Result;
	}
	TArray<FRecastTileCoord> Tiles;
	GetTilesInBounds(Grid, Bounds, Tiles);
	for (const FRecastTileCoord& Tile : Tiles)
	{
		FRecastTileResult Built = BuildTile(Config, Grid, Geometry, Bounds, Tile.X, Tile.Y);
		if (Built.Data == nullptr)
		{
			// A square with nothing to walk on has no tile in the mesh and is not counted.
			continue;
		}
		if (dtStatusFailed(NavMesh->addTile(Built.Data, Built.DataSize, DT_TILE_FREE_DATA, 0, nullptr)))
		{
			// A refused tile's data still belongs to this loop, so it is freed here, and the build
			// goes on without that tile.
			Built.Free();
			continue;
		}
		++Result.NumTiles;
		Result.NumPolys += Built.NumPolys;
	}
	// The caller takes over the mesh, which can be valid and yet hold no tiles.
	Result.NavMesh = NavMesh;
	return Result;
}
