#include "Private/RecastTileBuildTasks.h"

#include "Async/Async.h"
#include "Private/NavigationGeometry.h"

FRecastTileBuildTasks::~FRecastTileBuildTasks()
{
	Cancel();
}

void FRecastTileBuildTasks::Start(TSharedRef<const FInputs, ESPMode::ThreadSafe> Inputs, const TArray<FRecastTileCoord>& Tiles, uint64 DueFrame)
{
	for (const FRecastTileCoord& Tile : Tiles)
	{
		FJob& Job = Jobs.AddDefaulted_GetRef();
		Job.DueFrame = DueFrame;
		Job.Result = Async(EAsyncExecution::TaskGraph, [Inputs, Tile]() {
			return FRecastNavMeshGenerator::BuildTile(Inputs->Config, Inputs->Grid, *Inputs->Geometry, Inputs->Bounds, Tile.X, Tile.Y);
		});
	}
}

void FRecastTileBuildTasks::TakeDue(uint64 Frame, bool bAll, TFunctionRef<void(FRecastTileResult&)> Apply)
{
	// Builds are started with due frames that never fall, so the due ones lead the list.
	int32 Taken = 0;
	for (; Taken < Jobs.Num() && (bAll || Jobs[Taken].DueFrame <= Frame); ++Taken)
	{
		FRecastTileResult Result = Jobs[Taken].Result.Get();
		Apply(Result);
	}
	Jobs.RemoveAt(0, Taken);
}

void FRecastTileBuildTasks::Cancel()
{
	for (FJob& Job : Jobs)
	{
		FRecastTileResult Result = Job.Result.Get();
		Result.Free();
	}
	Jobs.Reset();
}
