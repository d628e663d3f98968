#pragma once

#include "CoreMinimal.h"
#include "Async/Future.h"
#include "Private/RecastNavMeshGenerator.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

struct FNavigationGeometry;

/**
 * Tile builds running on the engine's task pool. Each build reads a shared, unchanging copy of
 * its inputs (settings, grid, geometry, bounds), so the game thread goes on meanwhile and the
 * mesh keeps answering from the tiles it has. A build is due on the frame it was given, never
 * taken earlier. Taken on its due frame (the game thread waiting if the pool has not finished
 * it), when new tiles appear does not depend on how busy the machine is; taken once finished, no
 * frame ever waits for a build.
 *
 * The builds run MaxRunning at a time, in the order they were started, each worker taking the
 * next as it finishes one; a build that falls due before a worker took it is made by the game
 * thread then. A level whose rooms all stream in at once so keeps one worker's builds beside the
 * game thread, not every tile's, and a core the two share stays with the frames the rooms come
 * in. When a build runs never changes what it makes nor the frame it goes in. A tile no geometry
 * reaches is known empty and needs no build.
 */
class FRecastTileBuildTasks
{
public:
	struct FInputs
	{
		FRecastBuildConfig Config;
		FRecastTileGrid Grid;
		TSharedPtr<const FNavigationGeometry, ESPMode::ThreadSafe> Geometry;
		TArray<FBox> Bounds;
	};

	FRecastTileBuildTasks();
	// Waits for the builds still running and frees what they made.
	~FRecastTileBuildTasks();
	FRecastTileBuildTasks(const FRecastTileBuildTasks&) = delete;
	FRecastTileBuildTasks& operator=(const FRecastTileBuildTasks&) = delete;

	// Queues one build per tile, due on DueFrame; MaxRunning (below 1: no cap) sets how many
	// workers take builds from the queue.
	void Start(TSharedRef<const FInputs, ESPMode::ThreadSafe> Inputs, const TArray<FRecastTileCoord>& Tiles, uint64 DueFrame, int32 MaxRunning);
	// Hands the builds due by Frame (every build when bAll) to Apply in the order they were
	// started; Apply owns the tile's data after the call. With bWait a build not finished is
	// waited for (or made here if no worker took it yet); without, the hand-over stops at the
	// first unfinished one, so a tile changed twice never takes its older build last.
	void TakeDue(uint64 Frame, bool bAll, bool bWait, TFunctionRef<void(FRecastTileResult&)> Apply);
	// Gives the builds running up to Seconds of the calling thread's time: waits, oldest build
	// first, until they are done or the time is up. What they make and when it goes in stay as
	// they are; on a core the game thread shares with the pool, the builds so progress each frame.
	void WaitForBuilds(double Seconds);
	// Waits for every build and throws away what they made, and forgets the waiting tiles.
	void Cancel();
	// Builds not yet handed over, started or waiting.
	int32 Num() const { return Jobs.Num() + WaitingTiles.Num(); }

	// Changed tiles whose builds have not started, in the order they changed: a tile waiting
	// already keeps its place, as its build will read what is there when it starts.
	void AddWaiting(const TArray<FRecastTileCoord>& Tiles);
	// Up to Max of the waiting tiles, the longest waiting first.
	void TakeWaiting(int32 Max, TArray<FRecastTileCoord>& OutTiles);
	int32 NumWaiting() const { return WaitingTiles.Num(); }

	// False for a tile no solid of the inputs reaches: it is known empty and needs no build.
	static bool ReachesGeometry(const FInputs& Inputs, const FRecastTileCoord& Tile);

	// The settings and grid of the mesh in place: later tiles must be built on the same ones.
	FRecastBuildConfig MeshConfig;
	FRecastTileGrid MeshGrid;

private:
	struct FBuild;
	struct FQueue;
	struct FJob
	{
		uint64 DueFrame = 0;
		FRecastTileCoord Tile;
		// Unset for a tile known empty: its result is no data.
		TSharedPtr<FBuild, ESPMode::ThreadSafe> Build;
		TFuture<FRecastTileResult> Result;
	};

	FRecastTileResult Take(FJob& Job);

	TArray<FJob> Jobs;
	TArray<FRecastTileCoord> WaitingTiles;
	// Shared with the workers, which may still hold it when this is gone.
	TSharedRef<FQueue, ESPMode::ThreadSafe> Queue;
};
