// The costs of handing work between threads: ParallelFor of 10,000 trivial items against the
// plain loop, a game-thread task posted and pumped, and a round trip between the game thread
// and a worker through two auto-reset events.
#include "CoreMinimal.h"
#include "Async/GameThreadTasks.h"
#include "Async/ParallelFor.h"
#include "HAL/Event.h"
#include "HAL/PlatformProcess.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace
{
	constexpr int32 NumItems = 10000;

	void BM_ParallelForTrivial(benchmark::State& State)
	{
		TArray<int32> Values;
		Values.SetNumZeroed(NumItems);
		for (auto _ : State)
		{
			ParallelFor(NumItems, [&Values](int32 Index) { Values[Index] += Index; });
			benchmark::DoNotOptimize(Values.GetData());
		}
	}
	BENCHMARK(BM_ParallelForTrivial)->Unit(benchmark::kMicrosecond)->UseRealTime();

	// The same items on the calling thread alone: the difference is ParallelFor's overhead.
	void BM_ParallelForTrivial_PlainLoop(benchmark::State& State)
	{
		TArray<int32> Values;
		Values.SetNumZeroed(NumItems);
		for (auto _ : State)
		{
			for (int32 Index = 0; Index < NumItems; ++Index)
			{
				Values[Index] += Index;
			}
			benchmark::DoNotOptimize(Values.GetData());
		}
	}
	BENCHMARK(BM_ParallelForTrivial_PlainLoop)->Unit(benchmark::kMicrosecond);

	void BM_GameThreadTaskPostAndRun(benchmark::State& State)
	{
		int32 Runs = 0;
		for (auto _ : State)
		{
			FGameThreadTasks::Enqueue([&Runs] { ++Runs; });
			FGameThreadTasks::Pump();
		}
		benchmark::DoNotOptimize(Runs);
	}
	BENCHMARK(BM_GameThreadTaskPostAndRun);

	// The game thread triggers the worker's event and waits on its own, which the worker
	// triggers back: one iteration is one full turn.
	void BM_AutoResetEventRoundTrip(benchmark::State& State)
	{
		FEvent* ToWorker = FPlatformProcess::GetSynchEventFromPool(false);
		FEvent* ToGame = FPlatformProcess::GetSynchEventFromPool(false);
		std::atomic<bool> bStop{false};
		std::thread Worker([&] {
			for (;;)
			{
				ToWorker->Wait();
				if (bStop.load())
				{
					return;
				}
				ToGame->Trigger();
			}
		});
		for (auto _ : State)
		{
			ToWorker->Trigger();
			ToGame->Wait();
		}
		bStop.store(true);
		ToWorker->Trigger();
		Worker.join();
		FPlatformProcess::ReturnSynchEventToPool(ToWorker);
		FPlatformProcess::ReturnSynchEventToPool(ToGame);
	}
	BENCHMARK(BM_AutoResetEventRoundTrip)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}
