#include "NavMesh/RecastNavMesh.h"

#include "Engine/World.h"
#include "HAL/PlatformTime.h"
#include "NavAreas/NavArea_Default.h"
#include "NavAreas/NavArea_Obstacle.h"
#include "NavMesh/NavMeshPath.h"
#include "NavigationSystem.h"
#include "Private/NavigationGeometry.h"
#include "Private/PImplRecastNavMesh.h"
#include "Private/RecastNavMeshGenerator.h"

ARecastNavMesh::ARecastNavMesh()
{
	SetUpNavData();
}

ARecastNavMesh::ARecastNavMesh(const FObjectInitializer& ObjectInitializer)
	: ANavigationData(ObjectInitializer)
{
	SetUpNavData();
}

ARecastNavMesh::~ARecastNavMesh() = default;

void ARecastNavMesh::SetUpNavData()
{
	RecastNavMeshImpl = MakeUnique<FPImplRecastNavMesh>();
	NavDataConfig.AgentRadius = AgentRadius;
	NavDataConfig.AgentHeight = AgentHeight;
	NavDataConfig.AgentStepHeight = AgentMaxStepHeight;
}

void ARecastNavMesh::RebuildAll()
{
	UWorld* World = GetWorld();
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	if (World == nullptr || NavSys == nullptr)
	{
		return;
	}
	const double StartSeconds = FPlatformTime::Seconds();
	NavDataConfig.AgentRadius = AgentRadius;
	NavDataConfig.AgentHeight = AgentHeight;
	NavDataConfig.AgentStepHeight = AgentMaxStepHeight;

	FRecastBuildConfig Config;
	Config.TileSizeUU = TileSizeUU;
	Config.CellSize = CellSize;
	Config.CellHeight = CellHeight;
	Config.AgentRadius = AgentRadius;
	Config.AgentHeight = AgentHeight;
	Config.AgentMaxSlope = AgentMaxSlope;
	Config.AgentMaxStepHeight = AgentMaxStepHeight;
	Config.MinRegionArea = MinRegionArea;
	Config.MergeRegionSize = MergeRegionSize;
	Config.MaxSimplificationError = MaxSimplificationError;
	const int32 DefaultArea = GetAreaID(UNavArea_Default::StaticClass());
	GetAreaID(UNavArea_Obstacle::StaticClass());
	Config.DefaultAreaID = uint8(FMath::Max(0, DefaultArea));
	Config.DefaultAreaFlags = GetAreaFlags(DefaultArea);

	const TArray<FBox> Bounds = NavSys->GetNavigationBoundsBoxes();
	// Geometry just outside the bounds still shapes the ground at their edge.
	const FNavigationGeometry Geometry = FNavigationGeometry::Gather(*World, Bounds, TileSizeUU);
	const FRecastBuildResult Result = FRecastNavMeshGenerator::Build(Config, Geometry, Bounds);
	RecastNavMeshImpl->SetNavMesh(Result.NavMesh, DefaultMaxSearchNodes);
	UE_LOG(LogNavigation, Log, TEXT("Navigation mesh %s built: %d tiles, %d polygons from %d triangles in %d bounds (%.1f ms)"), *GetName(), Result.NumTiles,
		Result.NumPolys, Geometry.NumTris(), Bounds.Num(), (FPlatformTime::Seconds() - StartSeconds) * 1000.0);
}

const FNavigationQueryFilter& ARecastNavMesh::ResolveFilter(const FSharedConstNavQueryFilter& Filter) const
{
	return Filter.IsValid() ? *Filter : *GetDefaultQueryFilter();
}

bool ARecastNavMesh::GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult, FSharedConstNavQueryFilter Filter,
	const UObject* Querier) const
{
	return RecastNavMeshImpl->RandomReachablePointInRadius(Origin, Radius, GetDefaultQueryExtent(), ResolveFilter(Filter), OutResult);
}

bool ARecastNavMesh::ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, FSharedConstNavQueryFilter Filter, const UObject* Querier) const
{
	const FVector QueryExtent = Extent == INVALID_NAVEXTENT ? GetDefaultQueryExtent() : Extent;
	return RecastNavMeshImpl->ProjectPoint(Point, QueryExtent, ResolveFilter(Filter), OutLocation);
}

FPathFindingResult ARecastNavMesh::FindPath(const FNavAgentProperties& AgentProperties, const FPathFindingQuery& Query) const
{
	FPathFindingResult Result;
	Result.Path = Query.PathInstanceToFill.IsValid() ? Query.PathInstanceToFill : FNavPathSharedPtr(MakeShared<FNavMeshPath, ESPMode::ThreadSafe>());
	Result.Path->SetNavigationDataUsed(this);
	Result.Path->SetQuerier(Query.Owner.Get());
	Result.Result = RecastNavMeshImpl->FindPath(Query.StartLocation, Query.EndLocation, GetDefaultQueryExtent(), ResolveFilter(Query.QueryFilter),
		Query.bAllowPartialPaths, *Result.Path);
	if (Result.IsSuccessful() && Result.Path->GetCost() > Query.CostLimit)
	{
		Result.Result = ENavigationQueryResult::Fail;
	}
	if (!Result.IsSuccessful())
	{
		Result.Path->GetPathPoints().Reset();
	}
	return Result;
}

bool ARecastNavMesh::TestPath(const FNavAgentProperties& AgentProperties, const FPathFindingQuery& Query, int32* NumVisitedNodes) const
{
	return RecastNavMeshImpl->TestPath(Query.StartLocation, Query.EndLocation, GetDefaultQueryExtent(), ResolveFilter(Query.QueryFilter), NumVisitedNodes);
}

ENavigationQueryResult::Type ARecastNavMesh::CalcPathLengthAndCost(const FVector& PathStart, const FVector& PathEnd, float& OutPathLength, float& OutPathCost,
	FSharedConstNavQueryFilter QueryFilter, const UObject* Querier) const
{
	return RecastNavMeshImpl->CalcPathLengthAndCost(PathStart, PathEnd, GetDefaultQueryExtent(), ResolveFilter(QueryFilter), OutPathLength, OutPathCost);
}

bool ARecastNavMesh::Raycast(const FVector& RayStart, const FVector& RayEnd, FVector& HitLocation, FSharedConstNavQueryFilter QueryFilter, const UObject* Querier) const
{
	return RecastNavMeshImpl->Raycast(RayStart, RayEnd, GetDefaultQueryExtent(), ResolveFilter(QueryFilter), HitLocation);
}

int32 ARecastNavMesh::GetNavMeshTilesCount() const
{
	return RecastNavMeshImpl->GetTileCount();
}

int32 ARecastNavMesh::GetNavMeshPolysCount() const
{
	return RecastNavMeshImpl->GetPolyCount();
}

bool ARecastNavMesh::GetPolyFlags(NavNodeRef PolyID, uint16& OutPolyFlags, uint16& OutAreaFlags) const
{
	uint8 Area = 0;
	uint16 Flags = 0;
	if (!RecastNavMeshImpl->GetPolyAreaAndFlags(PolyID, Area, Flags))
	{
		return false;
	}
	OutPolyFlags = Flags;
	OutAreaFlags = GetAreaFlags(Area);
	return true;
}

uint32 ARecastNavMesh::GetPolyAreaID(NavNodeRef PolyID) const
{
	uint8 Area = 0;
	uint16 Flags = 0;
	return RecastNavMeshImpl->GetPolyAreaAndFlags(PolyID, Area, Flags) ? Area : uint32(INDEX_NONE);
}

void ARecastNavMesh::GetEdgesForPathCorridor(const TArray<NavNodeRef>& PathCorridor, TArray<FNavigationPortalEdge>& OutEdges) const
{
	OutEdges.Reset();
	for (int32 Index = 0; Index + 1 < PathCorridor.Num(); ++Index)
	{
		FNavigationPortalEdge& Edge = OutEdges.AddDefaulted_GetRef();
		if (!RecastNavMeshImpl->GetPortal(PathCorridor[Index], PathCorridor[Index + 1], Edge.Left, Edge.Right))
		{
			OutEdges.Pop();
			return;
		}
	}
}
