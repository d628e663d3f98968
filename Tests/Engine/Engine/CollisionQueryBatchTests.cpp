// A batch of asynchronous queries shares its work between the calling thread and the pool's
// workers, but wakes workers only onto cores beside the caller's: pinned to one core, workers
// would only take turns with the game thread, which then sleeps through its own frame's end.
#include "Private/CollisionQueryBatch.h"

#include "Async/TaskPool.h"

#include <gtest/gtest.h>

#include <mutex>
#include <sched.h>
#include <set>
#include <thread>
#include <vector>

TEST(FCollisionQueryBatchTest, HelpersFollowTheQueriesWorkersAndCoresBesideTheCaller)
{
	struct FCase
	{
		int32 Queries;
		int32 Workers;
		int32 Cores;
		int32 Helpers;
	};
	const FCase Cases[] = {
		{7, 4, 8, 0},     // too few to wake anyone
		{8, 4, 8, 2},     // one worker for every four queries
		{350, 4, 1, 0},   // pinned to one core: the caller runs them all
		{350, 4, 2, 1},   // one core beside the caller's
		{350, 4, 16, 4},  // no more than the pool has
		{350, 0, 16, 0},  // a pool without workers
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FCollisionQueryBatch::HelpersFor(Case.Queries, Case.Workers, Case.Cores), Case.Helpers)
			<< Case.Queries << " queries, " << Case.Workers << " workers, " << Case.Cores << " cores";
	}
}

// The calling thread's own affinity decides, as taskset's does for the whole process.
TEST(FCollisionQueryBatchTest, OnOneCoreEveryQueryRunsOnTheCallingThreadAndOnMoreEachRunsOnce)
{
	ASSERT_GT(FTaskPool::Get().NumWorkers(), 0);
	cpu_set_t Original;
	CPU_ZERO(&Original);
	ASSERT_EQ(sched_getaffinity(0, sizeof(Original), &Original), 0);
	std::vector<int> Allowed;
	for (int Cpu = 0; Cpu < CPU_SETSIZE; ++Cpu)
	{
		if (CPU_ISSET(Cpu, &Original))
		{
			Allowed.push_back(Cpu);
		}
	}
	for (const size_t Cores : {size_t(1), size_t(2)})
	{
		if (Allowed.size() < Cores)
		{
			continue;
		}
		cpu_set_t Pinned;
		CPU_ZERO(&Pinned);
		for (size_t Index = 0; Index < Cores; ++Index)
		{
			CPU_SET(Allowed[Index], &Pinned);
		}
		ASSERT_EQ(sched_setaffinity(0, sizeof(Pinned), &Pinned), 0);
		constexpr int32 Num = 400;
		std::vector<int> Calls(Num, 0);
		std::set<std::thread::id> Threads;
		std::mutex Guard;
		FCollisionQueryBatch::Run(Num, [&](int32 Index)
		{
			std::lock_guard<std::mutex> Lock(Guard);
			++Calls[Index];
			Threads.insert(std::this_thread::get_id());
		});
		sched_setaffinity(0, sizeof(Original), &Original);
		EXPECT_EQ(Calls, std::vector<int>(Num, 1)) << Cores << " cores";
		if (Cores == 1)
		{
			EXPECT_EQ(Threads, std::set<std::thread::id>{std::this_thread::get_id()});
		}
		else
		{
			EXPECT_LE(Threads.size(), Cores);
		}
	}
}
