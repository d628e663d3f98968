#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "Private/NearestPolyMemo.h"

class FNavigationPath;
class FNavigationQueryFilter;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct FRecastTileResult;

/**
 * The Detour side of a navigation mesh: owns the built dtNavMesh and one query object over it,
 * and answers in engine space. Every entry point refuses non-finite input before Detour sees
 * it. Game thread only: the query object's search state is reused by every call.
 */
class FPImplRecastNavMesh
{
public:
	static constexpr int32 MaxPathPolys = 2048;
	static constexpr int32 MaxStraightPathPoints = 512;

	FPImplRecastNavMesh();
	~FPImplRecastNavMesh();
	FPImplRecastNavMesh(const FPImplRecastNavMesh&) = delete;
	FPImplRecastNavMesh& operator=(const FPImplRecastNavMesh&) = delete;

	// Takes ownership of the mesh (null drops the current one).
	void SetNavMesh(dtNavMesh* NewMesh, int32 MaxSearchNodes);
	// Puts the tile's data (taken over; null for none) in place of the tile at its coordinates;
	// the polygons of a replaced tile are no longer valid references. False when the mesh
	// refused the data, which is then freed.
	bool ReplaceTile(FRecastTileResult& Tile);
	bool HasNavMesh() const { return DetourNavMesh != nullptr; }
	int32 GetTileCount() const;
	int32 GetPolyCount() const;

	bool ProjectPoint(const FVector& Point, const FVector& Extent, const FNavigationQueryFilter& Filter, FNavLocation& OutLocation) const;
	// The corners of the way and a point where it enters another area (each with its polygon's
	// area id and flags packed into its flags), its cost (each segment's length times its
	// area's cost), whether it stops short of the goal, and for a mesh path its corridor.
	ENavigationQueryResult::Type FindPath(const FVector& Start, const FVector& End, const FVector& Extent, const FNavigationQueryFilter& Filter,
		bool bAllowPartial, FNavigationPath& OutPath) const;
	bool TestPath(const FVector& Start, const FVector& End, const FVector& Extent, const FNavigationQueryFilter& Filter, int32* NumVisitedNodes) const;
	ENavigationQueryResult::Type CalcPathLengthAndCost(const FVector& Start, const FVector& End, const FVector& Extent, const FNavigationQueryFilter& Filter,
		float& OutLength, float& OutCost) const;
	bool Raycast(const FVector& Start, const FVector& End, const FVector& Extent, const FNavigationQueryFilter& Filter, FVector& OutHitLocation) const;
	// A random point within Radius of Origin's projection (found within Extent), on a polygon
	// reachable from it; drawn from FMath::FRand, so a fixed seed repeats it.
	bool RandomReachablePointInRadius(const FVector& Origin, float Radius, const FVector& Extent, const FNavigationQueryFilter& Filter,
		FNavLocation& OutLocation) const;

	bool GetPolyAreaAndFlags(NavNodeRef PolyID, uint8& OutArea, uint16& OutFlags) const;
	// The shared edge of two neighbouring polygons (the part of it they share across a tile
	// border); false when they are not neighbours.
	bool GetPortal(NavNodeRef From, NavNodeRef To, FVector& OutLeft, FVector& OutRight) const;

private:
	struct FCorridor;
	// Finds both ends' polygons and the polygon corridor between them.
	ENavigationQueryResult::Type FindCorridor(const FVector& Start, const FVector& End, const FVector& Extent, const dtQueryFilter& Filter, FCorridor& Out) const;

	dtNavMesh* DetourNavMesh = nullptr;
	dtNavMeshQuery* Query = nullptr;
	// Every nearest-polygon question goes through it; cleared whenever the mesh changes.
	mutable FNearestPolyMemo NearestPolys;
};
