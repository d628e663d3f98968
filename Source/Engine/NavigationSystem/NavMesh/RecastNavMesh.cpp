#include "NavMesh/RecastNavMesh.h"

#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformTime.h"
#include "NavAreas/NavArea_Default.h"
#include "NavAreas/NavArea_Obstacle.h"
#include "NavMesh/NavMeshPath.h"
#include "NavigationSystem.h"
#include "Private/NavigationGeometry.h"
#include "Private/PImplRecastNavMesh.h"
#include "Private/RecastNavMeshGenerator.h"
#include "Private/RecastTileBuildTasks.h"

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
	TileBuilds = MakeUnique<FRecastTileBuildTasks>();
	NavDataConfig.AgentRadius = AgentRadius;
	NavDataConfig.AgentHeight = AgentHeight;
	NavDataConfig.AgentStepHeight = AgentMaxStepHeight;
}

namespace
{
bool SameSettings(const FRecastBuildConfig& A, const FRecastBuildConfig& B)
{
	return A.TileSizeUU == B.TileSizeUU && A.CellSize == B.CellSize && A.CellHeight == B.CellHeight && A.AgentRadius == B.AgentRadius && A.AgentHeight == B.AgentHeight
		&& A.AgentMaxSlope == B.AgentMaxSlope && A.AgentMaxStepHeight == B.AgentMaxStepHeight && A.MinRegionArea == B.MinRegionArea
		&& A.MergeRegionSize == B.MergeRegionSize && A.MaxSimplificationError == B.MaxSimplificationError && A.DefaultAreaID == B.DefaultAreaID
		&& A.DefaultAreaFlags == B.DefaultAreaFlags;
}

// Tiles a mesh makes room for beyond its first bounds, so that rooms added later find theirs.
constexpr int32 MinMeshTiles = 256;
}

FRecastBuildConfig ARecastNavMesh::MakeBuildConfig()
{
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
	return Config;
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
	// Builds still running were for the mesh about to be replaced.
	TileBuilds->Cancel();
	TSharedRef<FRecastTileBuildTasks::FInputs, ESPMode::ThreadSafe> Inputs = MakeShared<FRecastTileBuildTasks::FInputs, ESPMode::ThreadSafe>();
	Inputs->Config = MakeBuildConfig();
	Inputs->Bounds = NavSys->GetNavigationBoundsBoxes();
	// Geometry just outside the bounds still shapes the ground at their edge.
	FNavigationGeometry Geometry = FNavigationGeometry::Gather(*World, Inputs->Bounds, TileSizeUU);
	Geometry.GatherLinks(*World, Inputs->Bounds, TileSizeUU, *this);
	Inputs->Geometry = MakeShared<const FNavigationGeometry, ESPMode::ThreadSafe>(MoveTemp(Geometry));
	// The tiles stay on the squares they had while the settings hold and the mesh has room.
	TArray<FRecastTileCoord> Tiles;
	Inputs->Grid = TileBuilds->MeshGrid;
	if (Inputs->Grid.IsValid() && SameSettings(Inputs->Config, TileBuilds->MeshConfig))
	{
		FRecastNavMeshGenerator::GetTilesInBounds(Inputs->Grid, Inputs->Bounds, Tiles);
	}
	if (!Inputs->Grid.IsValid() || !SameSettings(Inputs->Config, TileBuilds->MeshConfig) || Tiles.Num() > (1 << Inputs->Grid.TileBits))
	{
		Inputs->Grid = FRecastNavMeshGenerator::MakeGrid(Inputs->Config, Inputs->Bounds, MinMeshTiles);
		FRecastNavMeshGenerator::GetTilesInBounds(Inputs->Grid, Inputs->Bounds, Tiles);
	}
	dtNavMesh* NewMesh = Inputs->Geometry->NumTris() > 0 ? FRecastNavMeshGenerator::MakeNavMesh(Inputs->Grid) : nullptr;
	RecastNavMeshImpl->SetNavMesh(NewMesh, DefaultMaxSearchNodes);
	TileBuilds->MeshConfig = Inputs->Config;
	TileBuilds->MeshGrid = NewMesh != nullptr ? Inputs->Grid : FRecastTileGrid();
	if (NewMesh != nullptr)
	{
		// Every tile is needed before this returns: the whole pool builds them.
		TileBuilds->Start(Inputs, Tiles, BuildFrame, 0);
		HandOverTiles(true, true);
	}
	UE_LOG(LogNavigation, Log, TEXT("Navigation mesh %s built: %d tiles, %d polygons from %d triangles in %d bounds (%.1f ms)"), *GetName(), GetNavMeshTilesCount(),
		GetNavMeshPolysCount(), Inputs->Geometry->NumTris(), Inputs->Bounds.Num(), (FPlatformTime::Seconds() - StartSeconds) * 1000.0);
}

void ARecastNavMesh::RebuildDirtyAreas(const TArray<FBox>& DirtyAreas)
{
	UWorld* World = GetWorld();
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	if (World == nullptr || NavSys == nullptr)
	{
		return;
	}
	const FRecastBuildConfig Config = MakeBuildConfig();
	const FRecastTileGrid& Grid = TileBuilds->MeshGrid;
	const bool bSameMesh = Grid.IsValid() && SameSettings(Config, TileBuilds->MeshConfig);
	TArray<FRecastTileCoord> Tiles;
	TArray<FRecastTileCoord> InBounds;
	if (bSameMesh)
	{
		FRecastNavMeshGenerator::GetTilesTouching(Config, Grid, DirtyAreas, Tiles);
		FRecastNavMeshGenerator::GetTilesInBounds(Grid, NavSys->GetNavigationBoundsBoxes(), InBounds);
	}
	// A mesh not yet made, other settings, or more tiles than the mesh has room for: all anew.
	if (!bSameMesh || InBounds.Num() > (1 << Grid.TileBits))
	{
		RebuildAll();
		return;
	}
	TileBuilds->AddWaiting(Tiles);
	StartWaitingTiles();
}

void ARecastNavMesh::StartWaitingTiles()
{
	const int32 Room = MaxTileBuildsStartedPerFrame > 0 ? MaxTileBuildsStartedPerFrame - TileBuildsStartedThisFrame : TileBuilds->NumWaiting();
	UWorld* World = GetWorld();
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	if (Room <= 0 || TileBuilds->NumWaiting() == 0 || World == nullptr || NavSys == nullptr)
	{
		return;
	}
	TSharedRef<FRecastTileBuildTasks::FInputs, ESPMode::ThreadSafe> Inputs = MakeShared<FRecastTileBuildTasks::FInputs, ESPMode::ThreadSafe>();
	Inputs->Config = MakeBuildConfig();
	Inputs->Bounds = NavSys->GetNavigationBoundsBoxes();
	Inputs->Grid = TileBuilds->MeshGrid;
	// Settings changed while the tiles waited: they no longer fit the mesh in place.
	if (!Inputs->Grid.IsValid() || !SameSettings(Inputs->Config, TileBuilds->MeshConfig))
	{
		RebuildAll();
		return;
	}
	TArray<FRecastTileCoord> Waiting;
	TileBuilds->TakeWaiting(TileBuilds->NumWaiting(), Waiting);
	// Only the geometry the waiting tiles read is gathered, on the game thread; the rest runs on the pool.
	TArray<FBox> Reach;
	const float Border = FRecastNavMeshGenerator::GetTileBorder(Inputs->Config);
	for (const FRecastTileCoord& Tile : Waiting)
	{
		Reach.Add(Inputs->Grid.GetTileEngineBox(Tile.X, Tile.Y, Border));
	}
	FNavigationGeometry Geometry = FNavigationGeometry::Gather(*World, Reach, 0.f);
	Geometry.GatherLinks(*World, Reach, 0.f, *this);
	Inputs->Geometry = MakeShared<const FNavigationGeometry, ESPMode::ThreadSafe>(MoveTemp(Geometry));
	// A tile no geometry reaches needs no build, so it waits for none; the others start in turn.
	TArray<FRecastTileCoord> Starting;
	TArray<FRecastTileCoord> StillWaiting;
	int32 Builds = 0;
	for (const FRecastTileCoord& Tile : Waiting)
	{
		if (!FRecastTileBuildTasks::ReachesGeometry(*Inputs, Tile))
		{
			Starting.Add(Tile);
		}
		else if (Builds < Room)
		{
			Starting.Add(Tile);
			++Builds;
		}
		else
		{
			StillWaiting.Add(Tile);
		}
	}
	TileBuildsStartedThisFrame += Builds;
	TileBuilds->AddWaiting(StillWaiting);
	TileBuilds->Start(Inputs, Starting, BuildFrame + uint64(FMath::Max(0, TileBuildFrames)), GetMaxRunningTileBuilds());
	UE_LOG(LogNavigation, Verbose, TEXT("Navigation mesh %s: %d tiles rebuilding from %d triangles, %d waiting"), *GetName(), Starting.Num(), Inputs->Geometry->NumTris(),
		TileBuilds->NumWaiting());
}

namespace
{
// On: every rebuilt tile goes in on its due frame, the game thread waiting for a build the pool
// has not finished, so a run on the fixed frame time repeats exactly on any machine. Off: a tile
// goes in on the first frame from its due frame on whose build has finished and the old tile
// answers until then, so no frame waits; for frames paced by the wall clock, as a player's
// machine runs them (the host turns it off with -realtime).
TAutoConsoleVariable<int32> CVarNavTileHandOverOnDueFrame(TEXT("n.NavTileHandOverOnDueFrame"), 1,
	TEXT("1: rebuilt navigation tiles go in on their due frame, waiting for their builds (runs repeat exactly); 0: once built, never waiting."));
}

void ARecastNavMesh::TickAsyncBuild(float DeltaSeconds)
{
	++BuildFrame;
	TileBuildsStartedThisFrame = 0;
	const bool bOnDueFrame = CVarNavTileHandOverOnDueFrame.GetValueOnGameThread() != 0;
	const double HandOverStart = FPlatformTime::Seconds();
	HandOverTiles(false, bOnDueFrame);
	const double HandOverSeconds = FPlatformTime::Seconds() - HandOverStart;
	StartWaitingTiles();
	// Builds with cores of their own beside the game thread's need none of its time; a frame that
	// waited for its due builds already gave them that much. Most frames have no builds at all,
	// and need not ask the system for the process's cores. Tiles that go in once built take no
	// frame's time: the system shares the cores between the builds and the game thread.
	if (bOnDueFrame && TileBuilds->Num() > 0 && FPlatformMisc::NumberOfCoresAvailable() <= GetMaxRunningTileBuilds())
	{
		TileBuilds->WaitForBuilds(double(TileBuildWaitPerFrameMs) / 1000.0 - HandOverSeconds);
	}
}

int32 ARecastNavMesh::GetMaxRunningTileBuilds() const
{
	return MaxRunningTileBuilds > 0 ? MaxRunningTileBuilds : FMath::Max(1, FPlatformMisc::NumberOfCoresAvailable() - 1);
}

void ARecastNavMesh::HandOverTiles(bool bAll, bool bWait)
{
	TileBuilds->TakeDue(BuildFrame, bAll, bWait, [this](FRecastTileResult& Tile) { RecastNavMeshImpl->ReplaceTile(Tile); });
}

int32 ARecastNavMesh::GetNumRemaningBuildTasks() const
{
	return TileBuilds->Num();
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
