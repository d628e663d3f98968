#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialTask.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

/*
 * The social manager's frame: idle (no world, offline, nothing queued), and the frames that drain
 * a long queue of requests that complete inside their Start (the slowest poll is reported beside
 * the mean); and the daily-challenge calendar of one day.
 */
namespace
{
struct FInstantResult
{
	int32 Value = 0;
};

struct FInstantTask : public TSocialTask<FInstantResult>
{
	virtual bool Start() override
	{
		Result.Value = 1;
		bSucceeded = true;
		bDone = true;
		return true;
	}
};

UCorvainSocialManager* MakeManager()
{
	UCorvainSocialManager* Manager = NewObject<UCorvainSocialManager>();
	Manager->AddToRoot();
	return Manager;
}

void BM_SocialManagerIdleTick(benchmark::State& State)
{
	UCorvainSocialManager* Manager = MakeManager();
	Manager->Tick(1.f / 60.f);
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Manager->Tick(1.f / 60.f);
		Allocations += AllocationCounter::Stop();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	Manager->RemoveFromRoot();
}
BENCHMARK(BM_SocialManagerIdleTick)->Unit(benchmark::kMicrosecond);

// One iteration queues Count requests, each with a success callback, and ticks until all are
// retired. Reported: the time per request (flat when the drain is linear) and the slowest poll.
void BM_SocialTaskQueue(benchmark::State& State)
{
	const int32 Count = static_cast<int32>(State.range(0));
	UCorvainSocialManager* Manager = MakeManager();
	int64 Completed = 0;
	double SlowestPoll = 0.0;
	int64 Polls = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Manager->QueueTask<FInstantTask>().OnSuccess([&Completed](const FInstantResult& Result) { Completed += Result.Value; });
		}
		State.ResumeTiming();
		while (Manager->GetNumPendingTasks() + Manager->GetNumActiveTasks() > 0)
		{
			const auto Start = std::chrono::steady_clock::now();
			Manager->Tick(1.f / 60.f);
			SlowestPoll = std::max(SlowestPoll, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count());
			++Polls;
		}
	}
	benchmark::DoNotOptimize(Completed);
	State.SetItemsProcessed(State.iterations() * Count);
	State.counters["slowest_poll_us"] = SlowestPoll;
	State.counters["polls"] = benchmark::Counter(static_cast<double>(Polls), benchmark::Counter::kAvgIterations);
	Manager->RemoveFromRoot();
}
BENCHMARK(BM_SocialTaskQueue)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_ChallengeCalendar(benchmark::State& State)
{
	double Now = 19000.0 * 86400.0;
	for (auto _ : State)
	{
		TArray<FSocialChallenge> Challenges = USocialConfig::GetActiveChallenges(Now, 0);
		benchmark::DoNotOptimize(Challenges.GetData());
		Now += 86400.0;
	}
}
BENCHMARK(BM_ChallengeCalendar)->Unit(benchmark::kNanosecond);
}
