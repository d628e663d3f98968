#include "CoreMinimal.h"
#include "Async/GameThreadTasks.h"
#include "Async/ParallelFor.h"
#include "Async/TaskGraphInterfaces.h"
#include "Async/TaskPool.h"
#include "HAL/Event.h"
#include "HAL/PlatformProcess.h"
#include "Misc/QueuedThreadPool.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(TaskGraphTests, AGameThreadContinuationRunsAtTheNextPumpAfterItsPrerequisite)
{
	FGameThreadTasks::Pump();
	FEvent Release(true);
	FGraphEventRef Work = FFunctionGraphTask::CreateAndDispatchWhenReady([&Release] { Release.Wait(); }, TStatId(), nullptr, ENamedThreads::AnyThread);
	bool bContinued = false;
	FGraphEventRef Continuation = FFunctionGraphTask::CreateAndDispatchWhenReady([&bContinued] { bContinued = IsInGameThread(); }, TStatId(), Work,
		ENamedThreads::GameThread);

	// Not before its prerequisite, however often the game thread pumps.
	EXPECT_EQ(FGameThreadTasks::Pump(), 0);
	EXPECT_FALSE(Continuation->IsComplete());

	Release.Trigger();
	// Polled, not waited for: a game-thread wait would itself run the continuation.
	while (!Work->IsComplete())
	{
		FPlatformProcess::Sleep(0.001f);
	}
	// Completing the prerequisite only queues the continuation: it waits for the pump.
	EXPECT_FALSE(bContinued);
	EXPECT_EQ(FGameThreadTasks::Pump(), 1);
	EXPECT_TRUE(bContinued);
	EXPECT_TRUE(Continuation->IsComplete());
}

TEST(TaskGraphTests, ATaskWaitsForAllItsPrerequisites)
{
	FEvent ReleaseFirst(true);
	FEvent ReleaseSecond(true);
	FGraphEventArray Prerequisites;
	Prerequisites.Add(FFunctionGraphTask::CreateAndDispatchWhenReady([&] { ReleaseFirst.Wait(); }));
	Prerequisites.Add(FFunctionGraphTask::CreateAndDispatchWhenReady([&] { ReleaseSecond.Wait(); }));
	Prerequisites.Add(FGraphEventRef()); // an empty handle counts as complete
	std::atomic<int32> Runs{0};
	FGraphEventRef Joined = FFunctionGraphTask::CreateAndDispatchWhenReady([&Runs] { ++Runs; }, TStatId(), &Prerequisites);

	ReleaseSecond.Trigger();
	Prerequisites[1]->Wait();
	FPlatformProcess::Sleep(0.01f);
	EXPECT_FALSE(Joined->IsComplete());
	ReleaseFirst.Trigger();
	Joined->Wait();
	EXPECT_EQ(Runs.load(), 1);
}

TEST(TaskGraphTests, AGameThreadWaitRunsTheGameThreadStepsOfWhatItWaitsFor)
{
	FGameThreadTasks::Pump();
	bool bStepRanOnGameThread = false;
	// The worker hands a step to the game thread and waits for it; the game thread meanwhile
	// waits for the worker. Without pumping in the wait, neither would move.
	FGraphEventRef Work = FFunctionGraphTask::CreateAndDispatchWhenReady([&bStepRanOnGameThread] {
		FGraphEventRef Step = FFunctionGraphTask::CreateAndDispatchWhenReady([&bStepRanOnGameThread] { bStepRanOnGameThread = IsInGameThread(); }, TStatId(),
			nullptr, ENamedThreads::GameThread);
		Step->Wait();
	});
	FTaskGraphInterface::Get().WaitUntilTaskCompletes(Work, ENamedThreads::GameThread);
	EXPECT_TRUE(Work->IsComplete());
	EXPECT_TRUE(bStepRanOnGameThread);
}

TEST(TaskGraphTests, ParallelForVisitsEveryIndexOnce)
{
	struct FCase
	{
		int32 Num;
		EParallelForFlags Flags;
	};
	const FCase Cases[] = {
		{0, EParallelForFlags::None},
		{1, EParallelForFlags::None},
		{7, EParallelForFlags::None},
		{10000, EParallelForFlags::None},
		{10000, EParallelForFlags::Unbalanced},
		{1000, EParallelForFlags::ForceSingleThread},
	};
	for (const FCase& Case : Cases)
	{
		std::vector<std::atomic<int32>> Visits(Case.Num > 0 ? Case.Num : 1);
		ParallelFor(Case.Num, [&Visits](int32 Index) { Visits[Index].fetch_add(1); }, Case.Flags);
		for (int32 Index = 0; Index < Case.Num; ++Index)
		{
			ASSERT_EQ(Visits[Index].load(), 1) << "index " << Index << " of " << Case.Num;
		}
	}

	// Started from a worker while every other worker is busy: the caller's own share finishes it.
	std::vector<std::atomic<int32>> Visits(500);
	FGraphEventRef Outer = FFunctionGraphTask::CreateAndDispatchWhenReady([&Visits] {
		ParallelFor(500, [&Visits](int32 Index) { Visits[Index].fetch_add(1); });
	});
	Outer->Wait();
	for (std::atomic<int32>& Count : Visits)
	{
		ASSERT_EQ(Count.load(), 1);
	}
}

TEST(TaskGraphTests, ParallelForNeedsNoFreeWorkerAndConcurrentCallsStayApart)
{
	// Every worker is held: the caller does the whole loop alone and returns, and the workers,
	// let go afterwards, never reach the finished loop (it lived on the caller's stack).
	FEvent Release(true);
	std::atomic<int32> Held{0};
	const int32 Workers = FTaskPool::Get().NumWorkers();
	for (int32 Worker = 0; Worker < Workers; ++Worker)
	{
		FTaskPool::Get().Enqueue([&] {
			++Held;
			Release.Wait();
		});
	}
	for (int32 Spin = 0; Spin < 10000 && Held.load() < Workers; ++Spin)
	{
		FPlatformProcess::Sleep(0.001f);
	}
	ASSERT_EQ(Held.load(), Workers);
	for (int32 Pass = 0; Pass < 3; ++Pass)
	{
		std::vector<std::atomic<int32>> Visits(64);
		ParallelFor(64, [&Visits](int32 Index) { Visits[Index].fetch_add(1); });
		for (std::atomic<int32>& Count : Visits)
		{
			ASSERT_EQ(Count.load(), 1);
		}
	}
	Release.Trigger();
	FTaskPool::Get().WaitForIdle();

	// Two threads looping at once over their own indices, many times: each sees its own, once.
	constexpr int32 Num = 300;
	auto Loop = [](std::vector<std::atomic<int32>>& Visits) {
		for (int32 Pass = 0; Pass < 200; ++Pass)
		{
			ParallelFor(Num, [&Visits](int32 Index) { Visits[Index].fetch_add(1); });
		}
	};
	std::vector<std::atomic<int32>> First(Num);
	std::vector<std::atomic<int32>> Second(Num);
	std::thread Other([&] { Loop(Second); });
	Loop(First);
	Other.join();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		ASSERT_EQ(First[Index].load(), 200) << Index;
		ASSERT_EQ(Second[Index].load(), 200) << Index;
	}
}

TEST(TaskGraphTests, TwoAutoResetEventsAlternateAWorkerAndTheGameThreadStrictly)
{
	constexpr int32 Turns = 1000;
	FEvent* WorkerTurn = FPlatformProcess::GetSynchEventFromPool(false);
	FEvent* GameTurn = FPlatformProcess::GetSynchEventFromPool(false);
	std::atomic<int32> Inside{0};
	std::atomic<bool> bOverlap{false};
	TArray<int32> Order;

	auto Enter = [&](int32 Who) {
		if (Inside.fetch_add(1) != 0)
		{
			bOverlap = true;
		}
		Order.Add(Who);
		Inside.fetch_sub(1);
	};

	struct FAlternatingWork final : IQueuedWork
	{
		TFunction<void()> Body;
		virtual void DoThreadedWork() override { Body(); }
		virtual void Abandon() override {}
	} Work;
	Work.Body = [&] {
		for (int32 Turn = 0; Turn < Turns; ++Turn)
		{
			WorkerTurn->Wait();
			Enter(1);
			GameTurn->Trigger();
		}
	};
	GThreadPool->AddQueuedWork(&Work);
	for (int32 Turn = 0; Turn < Turns; ++Turn)
	{
		Enter(0);
		WorkerTurn->Trigger();
		GameTurn->Wait();
	}

	EXPECT_FALSE(bOverlap.load());
	ASSERT_EQ(Order.Num(), 2 * Turns);
	for (int32 Index = 0; Index < Order.Num(); ++Index)
	{
		ASSERT_EQ(Order[Index], Index % 2) << "turn " << Index;
	}
	FPlatformProcess::ReturnSynchEventToPool(WorkerTurn);
	FPlatformProcess::ReturnSynchEventToPool(GameTurn);
}

TEST(TaskGraphTests, ADestroyedPoolAbandonsWorkThatHasNotStartedAndJoinsWhatRuns)
{
	struct FRecordingWork final : IQueuedWork
	{
		FEvent* Gate = nullptr;
		FEvent Begun{true};
		FEvent Abandoned{true};
		std::atomic<int32> Ran{0};
		std::atomic<int32> Abandons{0};
		virtual void DoThreadedWork() override
		{
			Begun.Trigger();
			if (Gate != nullptr)
			{
				Gate->Wait();
			}
			++Ran;
		}
		virtual void Abandon() override
		{
			++Abandons;
			Abandoned.Trigger();
		}
	};

	FQueuedThreadPool* Pool = FQueuedThreadPool::Allocate();
	ASSERT_TRUE(Pool->Create(1));
	EXPECT_FALSE(Pool->Create(1));
	FEvent Gate(true);
	FRecordingWork Running;
	Running.Gate = &Gate;
	FRecordingWork Queued;
	FRecordingWork Retracted;
	Pool->AddQueuedWork(&Running);
	Running.Begun.Wait();
	Pool->AddQueuedWork(&Queued);
	Pool->AddQueuedWork(&Retracted);
	EXPECT_TRUE(Pool->RetractQueuedWork(&Retracted));
	EXPECT_FALSE(Pool->RetractQueuedWork(&Retracted));

	std::thread Destroyer([Pool] { Pool->Destroy(); });
	Queued.Abandoned.Wait();
	Gate.Trigger();
	Destroyer.join();

	EXPECT_EQ(Running.Ran.load(), 1);
	EXPECT_EQ(Queued.Ran.load(), 0);
	EXPECT_EQ(Queued.Abandons.load(), 1);
	EXPECT_EQ(Retracted.Ran.load() + Retracted.Abandons.load(), 0);
	EXPECT_EQ(Pool->GetNumThreads(), 0);

	FRecordingWork Late;
	Pool->AddQueuedWork(&Late);
	EXPECT_EQ(Late.Abandons.load(), 1);
	delete Pool;
}

namespace
{
	// The threads of this process, from /proc/self/status; -1 when unreadable.
	int32 CountProcessThreads()
	{
		FILE* Status = std::fopen("/proc/self/status", "r");
		if (Status == nullptr)
		{
			return -1;
		}
		char Line[256];
		int32 Threads = -1;
		while (std::fgets(Line, sizeof(Line), Status) != nullptr)
		{
			if (std::sscanf(Line, "Threads: %d", &Threads) == 1)
			{
				break;
			}
		}
		std::fclose(Status);
		return Threads;
	}
}

// A pool starts its threads with its first work, not when made: Core's global pool is made at
// load, and a start that queues nothing starts no thread. Made again after it was destroyed, it
// starts them again with its next work.
TEST(TaskGraphTests, APoolStartsItsThreadsWithItsFirstWork)
{
	struct FSignallingWork final : IQueuedWork
	{
		FEvent Done{true};
		virtual void DoThreadedWork() override { Done.Trigger(); }
		virtual void Abandon() override {}
	};

	FQueuedThreadPool* Pool = FQueuedThreadPool::Allocate();
	const int32 Before = CountProcessThreads();
	ASSERT_GT(Before, 0);
	for (const uint32 Threads : {3u, 2u})
	{
		ASSERT_TRUE(Pool->Create(Threads));
		EXPECT_EQ(Pool->GetNumThreads(), (int32)Threads);
		EXPECT_EQ(CountProcessThreads(), Before) << Threads << " threads asked for";
		FSignallingWork Work;
		Pool->AddQueuedWork(&Work);
		Work.Done.Wait();
		EXPECT_EQ(CountProcessThreads(), Before + (int32)Threads);
		Pool->Destroy();
		EXPECT_EQ(Pool->GetNumThreads(), 0);
		// The joined threads may linger in /proc a moment after they are joined.
		for (int32 Poll = 0; Poll < 1000 && CountProcessThreads() != Before; ++Poll)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		ASSERT_EQ(CountProcessThreads(), Before);
	}
	delete Pool;
}
