/*
 * Turns engine-space navigation questions into Detour calls on one mesh and one query object, and
 * converts the results back. A question copies its filter into a dtQueryFilter, maps its points to
 * Recast's axes, snaps them to polygons through the memo, and then runs a search, a ray or a
 * random draw from the polygon found. Finding and testing a path share one corridor search, and
 * the length and cost come from a full path. Setting the mesh or replacing a tile clears the memo
 * first, since its polygon references would otherwise outlive their tiles.
 */
#include "Private/PImplRecastNavMesh.h"

#include "NavMesh/NavMeshPath.h"
#include "NavQueryFilter.h"
#include "NavigationPath.h"
#include "Private/RecastCoordinates.h"
#include "Private/RecastNavMeshGenerator.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

namespace
{
// The costs steer findPath and FindPath's cost sum; the memo's key takes only the flags.
void ToDetourFilter(const FNavigationQueryFilter& Filter, dtQueryFilter& Out)
{
	const float* Costs = Filter.GetAreaCosts();
	for (int32 Area = 0; Area < FNavigationQueryFilter::MaxAreas; ++Area)
	{
		// Detour does not check the index here, so MaxAreas must not exceed its DT_MAX_AREAS.
		Out.setAreaCost(Area, Costs[Area]);
	}
	Out.setIncludeFlags(Filter.GetIncludeFlags());
	Out.setExcludeFlags(Filter.GetExcludeFlags());
}

// Callers with a single point pass it as both A and B.
bool IsFiniteQuery(const FVector& A, const FVector& B, const FVector& Extent)
{
	return !A.ContainsNaN() && !B.ContainsNaN() && !Extent.ContainsNaN();
}
}

// One corridor search's result, held on the caller's stack and in Recast space. The positions
// start uninitialised and are filled when their polygon is found, so read them only after
// FindCorridor returns Success.
struct FPImplRecastNavMesh::FCorridor
{
	// Zero stands for no polygon; FindCorridor relies on both references starting that way.
	dtPolyRef StartRef = 0;
	dtPolyRef EndRef = 0;
	float StartPos[3];
	float EndPos[3];
	dtPolyRef Polys[MaxPathPolys];
	// Entries of Polys from this index on are not set.
	int Count = 0;
	// When true, EndPos has been moved onto the last polygon reached and is no longer the goal's
	// projection.
	bool bPartial = false;
};

FPImplRecastNavMesh::FPImplRecastNavMesh() = default;

FPImplRecastNavMesh::~FPImplRecastNavMesh()
{
	SetNavMesh(nullptr, 0);
}

void FPImplRecastNavMesh::SetNavMesh(dtNavMesh* NewMesh, int32 MaxSearchNodes)
{
	NearestPolys.Reset();
	// The query points into the mesh, so it goes first. Both free functions accept null, which
	// lets the first call and the destructor come through here unchecked.
	dtFreeNavMeshQuery(Query);
	Query = nullptr;
	dtFreeNavMesh(DetourNavMesh);
	DetourNavMesh = NewMesh;
	if (DetourNavMesh == nullptr)
	{
		return;
	}
	Query = dtAllocNavMeshQuery();
	// Detour's node indices are 16 bits, and init refuses a larger pool: a request for 100000
	// nodes becomes 65535.
	if (Query == nullptr || dtStatusFailed(Query->init(DetourNavMesh, FMath::Clamp(MaxSearchNodes, 1, 65535))))
	{
		// The mesh is kept without a query: HasNavMesh stays true and the counts still work, while
		// FindPath returns Error.
		dtFreeNavMeshQuery(Query);
		Query = nullptr;
	}
}

// On every return Tile holds no data: it was freed, handed to the mesh, or null from the start.
bool FPImplRecastNavMesh::ReplaceTile(FRecastTileResult& Tile)
{
	if (DetourNavMesh == nullptr)
	{
		Tile.Free();
		return false;
	}
	// The polygons of the tile's place change, and with them the answers kept for it.
	NearestPolys.Reset();
	// The old tile must go first, because addTile refuses a place that is already occupied. If the
	// new data is then refused, the place stays empty.
	if (const dtTileRef Existing = DetourNavMesh->getTileRefAt(Tile.TileX, Tile.TileY, 0))
	{
		DetourNavMesh->removeTile(Existing, nullptr, nullptr);
	}
	// An empty result means nothing is walkable there any more, so the removal was the whole job.
	if (Tile.Data == nullptr)
	{
		return true;
	}
	// DT_TILE_FREE_DATA makes the mesh free the data when the tile is removed. It takes ownership
	// only on success, so the failure path frees the data itself.
	if (dtStatusFailed(DetourNavMesh->addTile(Tile.Data, Tile.DataSize, DT_TILE_FREE_DATA, 0, nullptr)))
	{
		Tile.Free();
		return false;
	}
	// The mesh owns the data now.
	Tile.Data = nullptr;
	return true;
}

int32 FPImplRecastNavMesh::GetTileCount() const
{
	int32 Count = 0;
	const dtNavMesh* Mesh = DetourNavMesh;
	for (int32 Index = 0; Mesh != nullptr && Index < Mesh->getMaxTiles(); ++Index)
	{
		const dtMeshTile* Tile = Mesh->getTile(Index);
		// getMaxTiles counts slots, and a slot without a header holds no tile.
		Count += Tile != nullptr && Tile->header != nullptr ? 1 : 0;
	}
	return Count;
}

int32 FPImplRecastNavMesh::GetPolyCount() const
{
	int32 Count = 0;
	const dtNavMesh* Mesh = DetourNavMesh;
	for (int32 Index = 0; Mesh != nullptr && Index < Mesh->getMaxTiles(); ++Index)
	{
		const dtMeshTile* Tile = Mesh->getTile(Index);
		// Detour stores each off-mesh link as a polygon of its tile, so this sum can exceed the
		// NumPolys reported by the build.
		Count += Tile != nullptr && Tile->header != nullptr ? Tile->header->polyCount : 0;
	}
	return Count;
}

bool FPImplRecastNavMesh::ProjectPoint(const FVector& Point, const FVector& Extent, const FNavigationQueryFilter& Filter, FNavLocation& OutLocation) const
{
	if (Query == nullptr || !IsFiniteQuery(Point, Point, Extent))
	{
		return false;
	}
	dtQueryFilter DetourFilter;
	ToDetourFilter(Filter, DetourFilter);
	float Center[3];
	float HalfExtents[3];
	float Nearest[3];
	RecastCoordinates::ToRecast(Point, Center);
	RecastCoordinates::ExtentToRecast(Extent, HalfExtents);
	dtPolyRef Ref = 0;
	// A search that finds nothing still succeeds, with a zero reference, and leaves Nearest unset;
	// both cases must leave before Nearest is read.
	if (dtStatusFailed(NearestPolys.Find(*Query, Center, HalfExtents, DetourFilter, &Ref, Nearest)) || Ref == 0)
	{
		return false;
	}
	// Detour picks the polygon whose bounds touch the box, but its nearest point may lie
	// beyond the box (beside a hole in the mesh): that is no polygon within the extent.
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		// With a centre of 100 and a half extent of 50, a nearest point at 149 passes and one at
		// 151 is refused. The small allowance absorbs rounding at the box's face.
		if (FMath::Abs(Nearest[Axis] - Center[Axis]) > HalfExtents[Axis] + KINDA_SMALL_NUMBER)
		{
			return false;
		}
	}
	OutLocation = FNavLocation(RecastCoordinates::FromRecast(Nearest), NavNodeRef(Ref));
	return true;
}

bool FPImplRecastNavMesh::RandomReachablePointInRadius(const FVector& Origin, float Radius, const FVector& Extent, const FNavigationQueryFilter& Filter,
	FNavLocation& OutLocation) const
{
	if (Query == nullptr || !IsFiniteQuery(Origin, Origin, Extent) || !FMath::IsFinite(Radius) || Radius < 0.f)
	{
		return false;
	}
	dtQueryFilter DetourFilter;
	ToDetourFilter(Filter, DetourFilter);
	float Center[3];
	float HalfExtents[3];
	float Start[3];
	RecastCoordinates::ToRecast(Origin, Center);
	RecastCoordinates::ExtentToRecast(Extent, HalfExtents);
	dtPolyRef StartRef = 0;
	if (dtStatusFailed(NearestPolys.Find(*Query, Center, HalfExtents, DetourFilter, &StartRef, Start)) || StartRef == 0)
	{
		return false;
	}
	// Detour wants a fraction below 1; FRand can reach 1.
	auto Fraction = []() { return FMath::Min(FMath::FRand(), 0.9999f); };
	// Detour picks a polygon that comes within the radius and a point anywhere on it, so on a
	// large polygon the point may lie far outside: draw again a few times, then take the
	// polygon's point nearest the start, which lies within the radius.
	constexpr int32 MaxDraws = 8;
	// Outlives the loop, because the fallback below uses the polygon of the last draw.
	dtPolyRef RandomRef = 0;
	float Point[3];
	for (int32 Draw = 0; Draw < MaxDraws; ++Draw)
	{
		if (dtStatusFailed(Query->findRandomPointAroundCircle(StartRef, Start, Radius, &DetourFilter, Fraction, &RandomRef, Point)) || RandomRef == 0)
		{
			return false;
		}
		// Distance is measured from the projection and includes height: with a radius of 100, a
		// point 80 across and 70 up gives 11300 against 10000 and is drawn again.
		if (dtVdistSqr(Point, Start) <= Radius * Radius)
		{
			OutLocation = FNavLocation(RecastCoordinates::FromRecast(Point), NavNodeRef(RandomRef));
			return true;
		}
	}
	if (dtStatusFailed(Query->closestPointOnPoly(RandomRef, Start, Point, nullptr)))
	{
		return false;
	}
	OutLocation = FNavLocation(RecastCoordinates::FromRecast(Point), NavNodeRef(RandomRef));
	return true;
}

ENavigationQueryResult::Type FPImplRecastNavMesh::FindCorridor(const FVector& Start, const FVector& End, const FVector& Extent, const dtQueryFilter& Filter,
	FCorridor& Out) const
{
	if (Query == nullptr)
	{
		return ENavigationQueryResult::Error;
	}
	if (!IsFiniteQuery(Start, End, Extent))
	{
		return ENavigationQueryResult::Invalid;
	}
	float StartPoint[3];
	float EndPoint[3];
	float HalfExtents[3];
	RecastCoordinates::ToRecast(Start, StartPoint);
	RecastCoordinates::ToRecast(End, EndPoint);
	RecastCoordinates::ExtentToRecast(Extent, HalfExtents);
	// The statuses are not needed: a lookup that fails or finds nothing leaves its reference at 0,
	// which the test below catches.
	NearestPolys.Find(*Query, StartPoint, HalfExtents, Filter, &Out.StartRef, Out.StartPos);
	NearestPolys.Find(*Query, EndPoint, HalfExtents, Filter, &Out.EndRef, Out.EndPos);
	if (Out.StartRef == 0 || Out.EndRef == 0)
	{
		return ENavigationQueryResult::Fail;
	}
	const dtStatus Status = Query->findPath(Out.StartRef, Out.EndRef, Out.StartPos, Out.EndPos, &Filter, Out.Polys, &Out.Count, MaxPathPolys);
	if (dtStatusFailed(Status) || Out.Count == 0)
	{
		return ENavigationQueryResult::Fail;
	}
	// A corridor longer than MaxPathPolys comes back cut off but without DT_PARTIAL_RESULT, so the
	// last polygon is compared with the goal's as well. Count is above 0 here, which keeps the
	// index valid.
	Out.bPartial = Out.Polys[Out.Count - 1] != Out.EndRef || dtStatusDetail(Status, DT_PARTIAL_RESULT);
	if (Out.bPartial)
	{
		// The way ends at the reachable point nearest the goal, on the last polygon reached.
		float Closest[3];
		if (dtStatusSucceed(Query->closestPointOnPoly(Out.Polys[Out.Count - 1], Out.EndPos, Closest, nullptr)))
		{
			dtVcopy(Out.EndPos, Closest);
		}
	}
	return ENavigationQueryResult::Success;
}

// Snaps both ends, finds the corridor, then pulls a straight path through it. OutPath is written
// only once that has succeeded, so a failure leaves it as it was.
ENavigationQueryResult::Type FPImplRecastNavMesh::FindPath(const FVector& Start, const FVector& End, const FVector& Extent, const FNavigationQueryFilter& Filter,
	bool bAllowPartial, FNavigationPath& OutPath) const
{
	dtQueryFilter DetourFilter;
	ToDetourFilter(Filter, DetourFilter);
	FCorridor Corridor;
	const ENavigationQueryResult::Type Found = FindCorridor(Start, End, Extent, DetourFilter, Corridor);
	if (Found != ENavigationQueryResult::Success)
	{
		return Found;
	}
	if (Corridor.bPartial && !bAllowPartial)
	{
		return ENavigationQueryResult::Fail;
	}
	float Points[MaxStraightPathPoints * 3];
	unsigned char PointFlags[MaxStraightPathPoints];
	dtPolyRef PointRefs[MaxStraightPathPoints];
	int NumPoints = 0;
	// Corners, and a point wherever the way enters another area, so every segment lies in one.
	if (dtStatusFailed(Query->findStraightPath(Corridor.StartPos, Corridor.EndPos, Corridor.Polys, Corridor.Count, Points, PointFlags, PointRefs, &NumPoints,
			MaxStraightPathPoints, DT_STRAIGHTPATH_AREA_CROSSINGS))
		|| NumPoints == 0)
	{
		return ENavigationQueryResult::Fail;
	}
	TArray<FNavPathPoint>& PathPoints = OutPath.GetPathPoints();
	// Drops the points of an earlier search, as a path object may be used again.
	PathPoints.Reset(NumPoints);
	float Cost = 0.f;
	for (int32 Index = 0; Index < NumPoints; ++Index)
	{
		// The goal's corner enters no polygon; it lies on the corridor's last one.
		const dtPolyRef Ref = PointRefs[Index] != 0 ? PointRefs[Index] : Corridor.Polys[Corridor.Count - 1];
		FNavMeshNodeFlags Flags;
		Flags.PathFlags = PointFlags[Index];
		unsigned char Area = 0;
		unsigned short AreaFlags = 0;
		DetourNavMesh->getPolyArea(Ref, &Area);
		DetourNavMesh->getPolyFlags(Ref, &AreaFlags);
		Flags.Area = Area;
		Flags.AreaFlags = AreaFlags;
		FNavPathPoint& Point = PathPoints.Add_GetRef(FNavPathPoint(RecastCoordinates::FromRecast(&Points[Index * 3]), NavNodeRef(Ref), Flags.Pack()));
		// A link's start carries the id of the object that handles it (0 for a plain link).
		if ((PointFlags[Index] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0)
		{
			// At a link's start the reference is the link's own polygon, the kind this lookup
			// accepts; for a ground polygon it returns null.
			if (const dtOffMeshConnection* Link = DetourNavMesh->getOffMeshConnectionByRef(Ref))
			{
				Point.CustomLinkId = Link->userId;
			}
		}
		if (Index + 1 < NumPoints)
		{
			// The area at the segment's start prices the whole segment, which holds because a
			// point was added at each area crossing. For example, 300 units at cost 1 and then 200
			// at cost 2 make 700.
			Cost += dtVdist(&Points[Index * 3], &Points[(Index + 1) * 3]) * DetourFilter.getAreaCost(Area);
		}
	}
	if (FNavMeshPath* MeshPath = OutPath.AsNavMeshPath())
	{
		MeshPath->PathCorridor.Reset(Corridor.Count);
		for (int32 Index = 0; Index < Corridor.Count; ++Index)
		{
			MeshPath->PathCorridor.Add(NavNodeRef(Corridor.Polys[Index]));
		}
	}
	OutPath.SetIsPartial(Corridor.bPartial);
	OutPath.SetCost(Cost);
	// Comes last, once the points, corridor, partial flag and cost are all in place.
	OutPath.MarkReady();
	return ENavigationQueryResult::Success;
}

// Stops at the corridor and makes no corner points, so it costs less than FindPath. A way that
// ends short of the goal counts as false.
bool FPImplRecastNavMesh::TestPath(const FVector& Start, const FVector& End, const FVector& Extent, const FNavigationQueryFilter& Filter, int32* NumVisitedNodes) const
{
	dtQueryFilter DetourFilter;
	ToDetourFilter(Filter, DetourFilter);
	FCorridor Corridor;
	const bool bComplete = FindCorridor(Start, End, Extent, DetourFilter, Corridor) == ENavigationQueryResult::Success && !Corridor.bPartial;
	// Read straight after the search, because the next one reuses the same node pool.
	if (NumVisitedNodes != nullptr)
	{
		*NumVisitedNodes = Query != nullptr ? int32(Query->getNodePool()->getNodeCount()) : 0;
	}
	return bComplete;
}

ENavigationQueryResult::Type FPImplRecastNavMesh::CalcPathLengthAndCost(const FVector& Start, const FVector& End, const FVector& Extent,
	const FNavigationQueryFilter& Filter, float& OutLength, float& OutCost) const
{
	FNavigationPath Path;
	// Passing false refuses a partial way, so the length and cost are those of a way to the goal;
	// otherwise both outputs are left alone.
	const ENavigationQueryResult::Type Result = FindPath(Start, End, Extent, Filter, false, Path);
	if (Result == ENavigationQueryResult::Success)
	{
		OutLength = Path.GetLength();
		OutCost = Path.GetCost();
	}
	return Result;
}

// True means blocked, with OutHitLocation at the place where the way stops.
bool FPImplRecastNavMesh::Raycast(const FVector& Start, const FVector& End, const FVector& Extent, const FNavigationQueryFilter& Filter, FVector& OutHitLocation) const
{
	if (Query == nullptr || !IsFiniteQuery(Start, End, Extent))
	{
		return false;
	}
	dtQueryFilter DetourFilter;
	ToDetourFilter(Filter, DetourFilter);
	float StartPoint[3];
	float EndPoint[3];
	float HalfExtents[3];
	float Nearest[3];
	RecastCoordinates::ToRecast(Start, StartPoint);
	RecastCoordinates::ToRecast(End, EndPoint);
	RecastCoordinates::ExtentToRecast(Extent, HalfExtents);
	dtPolyRef StartRef = 0;
	// Only the polygon is used: the ray starts at the caller's point, not at Nearest.
	NearestPolys.Find(*Query, StartPoint, HalfExtents, DetourFilter, &StartRef, Nearest);
	if (StartRef == 0)
	{
		// Off the mesh: blocked where it stands.
		OutHitLocation = Start;
		return true;
	}
	float HitTime = 0.f;
	float HitNormal[3];
	dtPolyRef Visited[MaxPathPolys];
	int NumVisited = 0;
	if (dtStatusFailed(Query->raycast(StartRef, StartPoint, EndPoint, &DetourFilter, &HitTime, HitNormal, Visited, &NumVisited, MaxPathPolys)))
	{
		OutHitLocation = Start;
		return true;
	}
	// Detour sets FLT_MAX when the ray meets no wall. Otherwise HitTime is the fraction of the way
	// covered: 0.25 from X 0 to X 400 stops at X 100.
	if (HitTime >= FLT_MAX)
	{
		OutHitLocation = End;
		return false;
	}
	OutHitLocation = Start + (End - Start) * HitTime;
	return true;
}

bool FPImplRecastNavMesh::GetPolyAreaAndFlags(NavNodeRef PolyID, uint8& OutArea, uint16& OutFlags) const
{
	unsigned char Area = 0;
	unsigned short Flags = 0;
	// Detour's references are 32 bits here. Without the range test a larger id would lose its high
	// bits and could name another polygon: 0x100000005 would become 5.
	if (DetourNavMesh == nullptr || PolyID > NavNodeRef(MAX_uint32) || dtStatusFailed(DetourNavMesh->getPolyArea(dtPolyRef(PolyID), &Area))
		|| dtStatusFailed(DetourNavMesh->getPolyFlags(dtPolyRef(PolyID), &Flags)))
	{
		return false;
	}
	OutArea = Area;
	OutFlags = Flags;
	return true;
}

bool FPImplRecastNavMesh::GetPortal(NavNodeRef From, NavNodeRef To, FVector& OutLeft, FVector& OutRight) const
{
	const dtMeshTile* Tile = nullptr;
	const dtPoly* Poly = nullptr;
	if (DetourNavMesh == nullptr || From > NavNodeRef(MAX_uint32) || dtStatusFailed(DetourNavMesh->getTileAndPolyByRef(dtPolyRef(From), &Tile, &Poly)))
	{
		return false;
	}
	// A polygon's links form a list of indices into its tile's link array, ended by DT_NULL_LINK.
	for (unsigned int LinkIndex = Poly->firstLink; LinkIndex != DT_NULL_LINK; LinkIndex = Tile->links[LinkIndex].next)
	{
		const dtLink& Link = Tile->links[LinkIndex];
		// Compared as NavNodeRef, so an oversized To matches no link and needs no range test of
		// its own.
		if (NavNodeRef(Link.ref) != To)
		{
			continue;
		}
		const float* V0 = &Tile->verts[Poly->verts[Link.edge] * 3];
		// The last edge wraps round: edge 3 of a four-sided polygon runs from vertex 3 to vertex
		// 0.
		const float* V1 = &Tile->verts[Poly->verts[(Link.edge + 1) % Poly->vertCount] * 3];
		float Left[3];
		float Right[3];
		dtVcopy(Left, V0);
		dtVcopy(Right, V1);
		// Across a tile border only part of the edge may be shared.
		if (Link.side != 0xff && (Link.bmin != 0 || Link.bmax != 255))
		{
			// bmin and bmax count 255ths of the edge: 51 and 204 on an edge 500 long mark the part
			// from 100 to 400.
			dtVlerp(Left, V0, V1, Link.bmin / 255.f);
			dtVlerp(Right, V0, V1, Link.bmax / 255.f);
		}
		OutLeft = RecastCoordinates::FromRecast(Left);
		OutRight = RecastCoordinates::FromRecast(Right);
		return true;
	}
	return false;
}
