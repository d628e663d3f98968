// A Blueprint's batch of 32 asynchronous line traces onto the floor, from the node's call to its
// continuation: the requests, the end-of-frame answers with their delegates, and the latent
// update that completes the batch. Budget: 30 us of game thread a batch. The frame's end runs
// the traces on the game thread and on task pool workers beside it, on cores of their own: pinned
// to one core (as budgets are measured) the game thread runs them all, so the "CPU" column
// (Google Benchmark times the calling thread) and the "Time" column (wall clock) both hold them;
// on more cores the CPU column holds the game thread's share and Time the wait for the rest.
// Counter: "hits" per batch (32: every trace answered).
// Met: 12.5-19.8 us pinned at load 15-19 of 15 cores (40.3-59.6 before, in turns on the same
// core), since a line meets a box by a slab test instead of the collision library's search
// (about 6,700 instructions a trace): the frame's end's traces 85,000 instructions a batch,
// 299,000 before.
#include "AimWorld.h"
#include "AsyncRaycastHelperLibrary.h"
#include "Engine/LatentActionManager.h"
#include "UObject/Package.h"

static void BM_RaycastAsyncBatch(benchmark::State& State)
{
	PlayerBenchmark::FAimWorld Scene;
	UObject* Target = NewObject<UObject>(GetTransientPackage());
	Target->AddToRoot();
	TArray<FAsyncRaycast> Raycasts;
	for (int32 Index = 0; Index < 32; ++Index)
	{
		FAsyncRaycast& Raycast = Raycasts.AddDefaulted_GetRef();
		Raycast.Start = FVector(100.f * Index, 300.f, 500.f);
		Raycast.End = FVector(100.f * Index, 300.f, -500.f);
	}
	const TArray<AActor*> Ignored;
	FLatentActionManager& Latent = Scene.World->GetLatentActionManager();
	int64 Hits = 0;
	for (auto _ : State)
	{
		UAsyncRaycastHelperLibrary::RaycastAsync(Scene.World, Raycasts, TraceTypeQuery1, false, false, Ignored, FLatentActionInfo(0, 1, TEXT("None"), Target));
		Scene.World->RunAsyncCollisionQueries();
		Latent.ProcessLatentActions(nullptr, PlayerBenchmark::FrameDelta);
		for (const FAsyncRaycast& Raycast : Raycasts)
		{
			Hits += Raycast.HitReturn ? 1 : 0;
		}
	}
	State.counters["hits"] = benchmark::Counter(static_cast<double>(Hits), benchmark::Counter::kAvgIterations);
	Target->RemoveFromRoot();
}
BENCHMARK(BM_RaycastAsyncBatch);
