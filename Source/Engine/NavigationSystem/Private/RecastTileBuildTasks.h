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
 * mesh keeps answering from the tiles it has. A build is due on the frame it was given: the
 * game thread takes it then (waiting only if the pool has not finished it), never earlier, so
 * when new tiles appear does not depend on how busy the machine is.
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

	FRecastTileBuildTasks() = default;
	// Waits for the builds still running and frees what they made.
	~FRecastTileBuildTasks();
	FRecastTileBuildTasks(const FRecastTileBuildTasks&) = delete;
	FRecastTileBuildTasks& operator=(const FRecastTileBuildTasks&) = delete;

	// Queues one build per tile, due on DueFrame.
	void Start(TSharedRef<const FInputs, ESPMode::ThreadSafe> Inputs, const TArray<FRecastTileCoord>& Tiles, uint64 DueFrame);
	// Hands the builds due by Frame (every build when bAll) to Apply in the order they were
	// started, waiting for those not finished; Apply owns the tile's data after the call.
	void TakeDue(uint64 Frame, bool bAll, TFunctionRef<void(FRecastTileResult&)> Apply);
	// Waits for every build and throws away what they made.
	void Cancel();
	int32 Num() const { return Jobs.Num(); }

	// The settings and grid of the mesh in place: later tiles must be built on the same ones.
	FRecastBuildConfig MeshConfig;
	FRecastTileGrid MeshGrid;

private:
	struct FJob
	{
		uint64 DueFrame = 0;
		TFuture<FRecastTileResult> Result;
	};
	TArray<FJob> Jobs;
};
