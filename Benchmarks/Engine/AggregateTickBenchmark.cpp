// The aggregate tick service's own cost per frame: 10,000 registered objects waiting out their
// 0.06 s interval on the game thread (every fourth frame of 1/60 s they are due, with nothing to
// do), and one parallel pass handing 2,000 due objects to the task pool's workers with an empty
// body (ParallelFor's own allocations included).
#include "AggregateTickBenchmarkTypes.h"

#include "AggregateTick/ZRNAggregateTickManager.h"
#include "AllocationCounter.h"
#include "Engine/World.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameTime = 1.f / 60.f;

	struct FTickedWorld
	{
		FTickedWorld(int32 NumObjects, float Interval, UClass* HandlerClass)
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AggregateTickBenchmarkMap"));
			Manager = UZRNAggregateTickManager::Get(World);
			for (int32 Index = 0; Index < NumObjects; ++Index)
			{
				UObject* Object = NewObject<UObject>(World);
				Objects.Emplace(Object);
				Manager->Register(Object, HandlerClass, TG_PrePhysics).SetTickInterval(Interval);
			}
			// The registrations join at the first pass; by the fifth every object was due once, so
			// the pass's lists have their room.
			for (int32 Frame = 0; Frame < 5; ++Frame)
			{
				Manager->RunTickGroup(TG_PrePhysics, FrameTime);
			}
		}
		~FTickedWorld()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
		UZRNAggregateTickManager* Manager = nullptr;
		TArray<TStrongObjectPtr<UObject>> Objects;
	};

	// The frames of one world, with the allocations each made.
	void RunFrames(benchmark::State& State, int32 NumObjects, float Interval, UClass* HandlerClass)
	{
		FTickedWorld Ticked(NumObjects, Interval, HandlerClass);
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Ticked.Manager->RunTickGroup(TG_PrePhysics, FrameTime);
			Allocations += AllocationCounter::Stop();
		}
		State.counters["allocations"] = benchmark::Counter(double(Allocations), benchmark::Counter::kAvgIterations);
	}

	void BM_AggregateTickIdle(benchmark::State& State)
	{
		RunFrames(State, 10000, 0.06f, UAggregateTickIdleHandler::StaticClass());
	}
	BENCHMARK(BM_AggregateTickIdle)->Unit(benchmark::kMicrosecond);

	void BM_AggregateParallelDispatch(benchmark::State& State)
	{
		RunFrames(State, 2000, 0.f, UAggregateTickEmptyParallelHandler::StaticClass());
	}
	BENCHMARK(BM_AggregateParallelDispatch)->Unit(benchmark::kMicrosecond)->UseRealTime();
}
