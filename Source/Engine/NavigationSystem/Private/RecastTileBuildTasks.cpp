#include "Private/RecastTileBuildTasks.h"

#include "Async/Async.h"
#include "HAL/CriticalSection.h"
#include "HAL/PlatformTime.h"
#include "Misc/ScopeLock.h"
#include "Private/NavigationGeometry.h"

struct FRecastTileBuildTasks::FBuild
{
	TSharedPtr<const FInputs, ESPMode::ThreadSafe> Inputs;
	FRecastTileCoord Tile;
	TPromise<FRecastTileResult> Promise;

	void Run()
	{
		Promise.SetValue(FRecastNavMeshGenerator::BuildTile(Inputs->Config, Inputs->Grid, *Inputs->Geometry, Inputs->Bounds, Tile.X, Tile.Y));
	}
};

// The builds no worker has taken yet, and the workers taking them.
struct FRecastTileBuildTasks::FQueue : public TSharedFromThis<FQueue, ESPMode::ThreadSafe>
{
	FCriticalSection Lock;
	TArray<TSharedPtr<FBuild, ESPMode::ThreadSafe>> Waiting;
	int32 Workers = 0;

	void Add(TSharedPtr<FBuild, ESPMode::ThreadSafe> Build, int32 MaxRunning)
	{
		{
			FScopeLock Scope(&Lock);
			Waiting.Add(MoveTemp(Build));
			if (MaxRunning >= 1 && Workers >= MaxRunning)
			{
				return;
			}
			++Workers;
		}
		TSharedRef<FQueue, ESPMode::ThreadSafe> Self = AsShared();
		Async(EAsyncExecution::TaskGraph, [Self]() { Self->Work(); });
	}

	// A worker: builds the oldest waiting build until none is left.
	void Work()
	{
		for (;;)
		{
			TSharedPtr<FBuild, ESPMode::ThreadSafe> Next;
			{
				FScopeLock Scope(&Lock);
				if (Waiting.Num() == 0)
				{
					--Workers;
					return;
				}
				Next = Waiting[0];
				Waiting.RemoveAt(0);
			}
			Next->Run();
		}
	}

	// Takes Build back from the queue; false when a worker has it already.
	bool Withdraw(const FBuild* Build)
	{
		FScopeLock Scope(&Lock);
		return Waiting.RemoveAll([Build](const TSharedPtr<FBuild, ESPMode::ThreadSafe>& Each) { return Each.Get() == Build; }) > 0;
	}
};

FRecastTileBuildTasks::FRecastTileBuildTasks()
	: Queue(MakeShared<FQueue, ESPMode::ThreadSafe>())
{
}

FRecastTileBuildTasks::~FRecastTileBuildTasks()
{
	Cancel();
}

void FRecastTileBuildTasks::Start(TSharedRef<const FInputs, ESPMode::ThreadSafe> Inputs, const TArray<FRecastTileCoord>& Tiles, uint64 DueFrame, int32 MaxRunning)
{
	for (const FRecastTileCoord& Tile : Tiles)
	{
		FJob& Job = Jobs.AddDefaulted_GetRef();
		Job.DueFrame = DueFrame;
		Job.Tile = Tile;
		if (!ReachesGeometry(*Inputs, Tile))
		{
			continue;
		}
		Job.Build = MakeShared<FBuild, ESPMode::ThreadSafe>();
		Job.Build->Inputs = Inputs;
		Job.Build->Tile = Tile;
		Job.Result = Job.Build->Promise.GetFuture();
		Queue->Add(Job.Build, MaxRunning);
	}
}

bool FRecastTileBuildTasks::ReachesGeometry(const FInputs& Inputs, const FRecastTileCoord& Tile)
{
	// A build reads only the triangles of solids whose box meets the tile's field (its square and
	// border); a centimetre more keeps the test on the side of building.
	const FBox Field = Inputs.Grid.GetTileEngineBox(Tile.X, Tile.Y, FRecastNavMeshGenerator::GetTileBorder(Inputs.Config) + 1.f);
	for (const FNavigationGeometry::FSolid& Solid : Inputs.Geometry->Solids)
	{
		if (Solid.EngineBox.Min.X <= Field.Max.X && Solid.EngineBox.Max.X >= Field.Min.X && Solid.EngineBox.Min.Y <= Field.Max.Y
			&& Solid.EngineBox.Max.Y >= Field.Min.Y)
		{
			return true;
		}
	}
	return false;
}

FRecastTileResult FRecastTileBuildTasks::Take(FJob& Job)
{
	if (!Job.Build.IsValid())
	{
		FRecastTileResult Empty;
		Empty.TileX = Job.Tile.X;
		Empty.TileY = Job.Tile.Y;
		return Empty;
	}
	// Due before a worker took it: the frame needs it now either way.
	if (!Job.Result.IsReady() && Queue->Withdraw(Job.Build.Get()))
	{
		Job.Build->Run();
	}
	return Job.Result.Get();
}

void FRecastTileBuildTasks::TakeDue(uint64 Frame, bool bAll, bool bWait, TFunctionRef<void(FRecastTileResult&)> Apply)
{
	// Builds are started with due frames that never fall, so the due ones lead the list.
	int32 Taken = 0;
	for (; Taken < Jobs.Num() && (bAll || Jobs[Taken].DueFrame <= Frame); ++Taken)
	{
		if (!bWait && !bAll && Jobs[Taken].Build.IsValid() && !Jobs[Taken].Result.IsReady())
		{
			break;
		}
		FRecastTileResult Result = Take(Jobs[Taken]);
		Apply(Result);
	}
	Jobs.RemoveAt(0, Taken);
}

void FRecastTileBuildTasks::WaitForBuilds(double Seconds)
{
	if (Seconds <= 0.0)
	{
		return;
	}
	const double Deadline = FPlatformTime::Seconds() + Seconds;
	for (const FJob& Job : Jobs)
	{
		const double Left = Deadline - FPlatformTime::Seconds();
		if (Left <= 0.0)
		{
			return;
		}
		if (Job.Build.IsValid() && !Job.Result.WaitFor(FTimespan::FromSeconds(Left)))
		{
			return;
		}
	}
}

void FRecastTileBuildTasks::Cancel()
{
	for (FJob& Job : Jobs)
	{
		if (Job.Build.IsValid() && !Queue->Withdraw(Job.Build.Get()))
		{
			FRecastTileResult Result = Job.Result.Get();
			Result.Free();
		}
	}
	Jobs.Reset();
	WaitingTiles.Reset();
}

void FRecastTileBuildTasks::AddWaiting(const TArray<FRecastTileCoord>& Tiles)
{
	for (const FRecastTileCoord& Tile : Tiles)
	{
		WaitingTiles.AddUnique(Tile);
	}
}

void FRecastTileBuildTasks::TakeWaiting(int32 Max, TArray<FRecastTileCoord>& OutTiles)
{
	const int32 Count = FMath::Clamp(Max, 0, WaitingTiles.Num());
	OutTiles.Reset();
	OutTiles.Append(WaitingTiles.GetData(), Count);
	WaitingTiles.RemoveAt(0, Count);
}
