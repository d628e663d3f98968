#pragma once

#include "CoreMinimal.h"
#include "NavigationData.h"
#include "Templates/UniquePtr.h"
#include "RecastNavMesh.generated.h"

class FPImplRecastNavMesh;
class FRecastTileBuildTasks;
struct FNavigationPortalEdge;
struct FRecastBuildConfig;

/**
 * The navigation mesh: Recast rasterises the world-static collision shapes inside the
 * navigation bounds into walkable polygons for an agent of AgentRadius and AgentHeight, in
 * square tiles of TileSizeUU (tiles with no geometry are left out), and Detour answers the
 * queries. Engine space (Z up, centimetres) maps to Recast's Y-up space as (-X, Z, -Y).
 * Polygons carry the default area's id and flags. A path point's flags pack the corner kind
 * (1 start, 2 end, 4 link), the polygon's area id and its area flags (FNavMeshNodeFlags).
 *
 * The first build makes every tile before it returns, as a mesh saved with the map would be
 * there when play starts. Later changes rebuild only the tiles they touch: at most
 * MaxTileBuildsStartedPerFrame start a frame, the rest waiting their turn, each on the task
 * pool (MaxRunningTileBuilds at once); the game thread gathers a tile's geometry as it starts
 * and, TileBuildFrames frames later, puts the new tile in place (waiting then only if the pool
 * is behind). Until then queries answer from the tiles already there.
 */
UCLASS(Config = Engine)
class NAVIGATIONSYSTEM_API ARecastNavMesh : public ANavigationData
{
	GENERATED_BODY()

public:
	ARecastNavMesh();
	explicit ARecastNavMesh(const FObjectInitializer& ObjectInitializer);
	virtual ~ARecastNavMesh() override;

	// 256 cells of 19: few tile crossings keep long paths cheap, and a tile's vertices stay far
	// below the 16 bits a tile indexes them with.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "300.0"))
	float TileSizeUU = 4864.f;

	// Horizontal size of a rasterisation cell.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "1.0"))
	float CellSize = 19.f;

	// Vertical size of a rasterisation cell.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "1.0"))
	float CellHeight = 10.f;

	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0.0"))
	float AgentRadius = 34.f;

	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0.0"))
	float AgentHeight = 144.f;

	// Steepest walkable slope, in degrees.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0.0", ClampMax = "89.0"))
	float AgentMaxSlope = 44.f;

	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0.0"))
	float AgentMaxStepHeight = 35.f;

	// Walkable islands smaller than this (square units) are dropped.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0.0"))
	float MinRegionArea = 0.f;

	// Regions smaller than this (square units) are merged into their neighbours.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0.0"))
	float MergeRegionSize = 400.f;

	// How far a simplified mesh edge may stray from the rasterised outline, in cells.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0.1"))
	float MaxSimplificationError = 1.3f;

	// Frames between the start of a tile rebuild and the frame its tiles are put in place: at
	// 60 frames a second, 133 ms for the pool, about twice what one tile of the default size
	// takes a core, so the game thread seldom has to wait at the hand-over. With
	// "n.NavTileHandOverOnDueFrame" 0 (frames paced by the wall clock) a tile goes in on the
	// first frame from then on whose build has finished, and no frame waits for one.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0"))
	int32 TileBuildFrames = 8;

	// Tile builds on the task pool at once; the rest wait their turn in order. 0: one fewer than
	// the cores the process may run on (at least one), so the builds leave the game thread a
	// core: a level streaming its rooms in at once does not crowd a core the two share with every
	// tile's build in the frames the rooms come in. Whatever the cap, a tile goes in
	// TileBuildFrames after its change, with the same data.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0"))
	int32 MaxRunningTileBuilds = 0;

	// Tile builds started a frame (0: every changed tile at once). The tiles a change touches
	// beyond these wait their turn in the order they changed, a waiting tile changed again being
	// built once, and each goes in TileBuildFrames after its own start: so a level showing many
	// rooms at once spreads its tiles' builds, and the frames they go in, over the frames after,
	// and the pool's work due on any one frame stays about one tile's, on one core too. Which
	// tile starts on which frame follows from frame counts alone.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0"))
	int32 MaxTileBuildsStartedPerFrame = 1;

	// Milliseconds of each frame the game thread gives the tile builds on the pool when they
	// share its cores (no more cores than MaxRunningTileBuilds), waiting for them at the frame's
	// end while any run (less what the frame's hand-over waited): back-to-back frames would
	// leave the builds almost nothing until their hand-over frame, which would then wait for all
	// of it. Changes only how long frames take, never what goes in on which frame.
	UPROPERTY(EditAnywhere, Config, Category = "Generation", meta = (ClampMin = "0.0"))
	float TileBuildWaitPerFrameMs = 2.f;

	// Nodes a path search may open.
	UPROPERTY(EditAnywhere, Config, Category = "Query", meta = (ClampMin = "1"))
	int32 DefaultMaxSearchNodes = 2048;

	virtual void RebuildAll() override;
	virtual void RebuildDirtyAreas(const TArray<FBox>& DirtyAreas) override;
	virtual void TickAsyncBuild(float DeltaSeconds) override;
	virtual int32 GetNumRemaningBuildTasks() const override;

	virtual bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, FSharedConstNavQueryFilter Filter = nullptr,
		const UObject* Querier = nullptr) const override;
	virtual FPathFindingResult FindPath(const FNavAgentProperties& AgentProperties, const FPathFindingQuery& Query) const override;
	virtual bool TestPath(const FNavAgentProperties& AgentProperties, const FPathFindingQuery& Query, int32* NumVisitedNodes = nullptr) const override;
	virtual ENavigationQueryResult::Type CalcPathLengthAndCost(const FVector& PathStart, const FVector& PathEnd, float& OutPathLength, float& OutPathCost,
		FSharedConstNavQueryFilter QueryFilter = nullptr, const UObject* Querier = nullptr) const override;
	virtual bool Raycast(const FVector& RayStart, const FVector& RayEnd, FVector& HitLocation, FSharedConstNavQueryFilter QueryFilter = nullptr,
		const UObject* Querier = nullptr) const override;
	virtual bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult, FSharedConstNavQueryFilter Filter = nullptr,
		const UObject* Querier = nullptr) const override;

	// What the last build made.
	int32 GetNavMeshTilesCount() const;
	int32 GetNavMeshPolysCount() const;
	// The area id and flags of a polygon; false for a polygon the mesh does not have.
	bool GetPolyFlags(NavNodeRef PolyID, uint16& OutPolyFlags, uint16& OutAreaFlags) const;
	uint32 GetPolyAreaID(NavNodeRef PolyID) const;
	// The openings between consecutive polygons of a corridor; stops at the first pair that are
	// not neighbours (the mesh was rebuilt since).
	void GetEdgesForPathCorridor(const TArray<NavNodeRef>& PathCorridor, TArray<FNavigationPortalEdge>& OutEdges) const;

private:
	void SetUpNavData();
	FRecastBuildConfig MakeBuildConfig();
	// Puts the due tile builds in place, every one when bAll; without bWait only those built.
	void HandOverTiles(bool bAll, bool bWait);
	// Starts as many waiting tiles as this frame has room for, from what is there now.
	void StartWaitingTiles();
	// MaxRunningTileBuilds, 0 made the cores the process may run on less the game thread's.
	int32 GetMaxRunningTileBuilds() const;
	// The filter a query runs with: its own, else the default one.
	const FNavigationQueryFilter& ResolveFilter(const FSharedConstNavQueryFilter& Filter) const;

	TUniquePtr<FPImplRecastNavMesh> RecastNavMeshImpl;
	TUniquePtr<FRecastTileBuildTasks> TileBuilds;
	// TickAsyncBuild calls so far: the clock tile builds are due by.
	uint64 BuildFrame = 0;
	// Tile builds started since the last TickAsyncBuild.
	int32 TileBuildsStartedThisFrame = 0;
};
