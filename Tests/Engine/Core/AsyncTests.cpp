/*
 * Checks that game-thread tasks wait in a queue until something pumps it, while background and
 * pool tasks run on other threads. The tests run on the game thread themselves, so a task or
 * future aimed at that thread finishes only after an explicit FGameThreadTasks::Pump(). The queue
 * and the task pool are shared by the whole process.
 */
#include "CoreMinimal.h"
#include "Async/Async.h"
#include "HAL/Event.h"
#include "HAL/ThreadSafeCounter.h"

#include <gtest/gtest.h>

TEST(AsyncTests, GameThreadTasksRunAtThePumpInOrder)
{
	// Drains whatever is already queued, so the counts below cover this test's tasks alone.
	FGameThreadTasks::Pump();
	TArray<int32> Order;
	AsyncTask(ENamedThreads::GameThread, [&Order] { Order.Add(1); });
	AsyncTask(ENamedThreads::GameThread, [&Order] {
		Order.Add(2);
		// Queued while pumping: runs at the next pump.
		AsyncTask(ENamedThreads::GameThread, [&Order] { Order.Add(4); });
	});
	AsyncTask(ENamedThreads::GameThread, [&Order] { Order.Add(3); });
	EXPECT_TRUE(Order.IsEmpty());
	EXPECT_EQ(FGameThreadTasks::NumPending(), 3);

	// Pump returns how many tasks it ran: 3 here, then 1 for the nested task, then 0 for an empty
	// queue.
	EXPECT_EQ(FGameThreadTasks::Pump(), 3);
	EXPECT_EQ(Order, TArray<int32>({1, 2, 3}));
	EXPECT_EQ(FGameThreadTasks::Pump(), 1);
	EXPECT_EQ(Order, TArray<int32>({1, 2, 3, 4}));
	EXPECT_EQ(FGameThreadTasks::Pump(), 0);
}

TEST(AsyncTests, BackgroundWorkReportsBackToTheGameThread)
{
	EXPECT_TRUE(IsInGameThread());
	FEvent Done(true);
	bool bRanOffGameThread = false;
	int32 Result = 0;
	AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask, [&] {
		bRanOffGameThread = !IsInGameThread();
		// Queued before the trigger, so the task is surely waiting once Done.Wait() returns.
		AsyncTask(ENamedThreads::GameThread, [&] { Result = 42; });
		Done.Trigger();
	});
	Done.Wait();
	EXPECT_TRUE(bRanOffGameThread);
	EXPECT_EQ(Result, 0);
	FGameThreadTasks::Pump();
	EXPECT_EQ(Result, 42);
}

TEST(AsyncTests, FuturesCarryResults)
{
	FThreadSafeCounter Completed;
	TFuture<int32> Sum = Async(EAsyncExecution::ThreadPool, [] {
		int32 Total = 0;
		for (int32 I = 1; I <= 100; ++I)
		{
			Total += I;
		}
		return Total;
	}, [&Completed] { Completed.Increment(); });
	EXPECT_TRUE(Sum.IsValid());
	EXPECT_EQ(Sum.Get(), 5050);

	TFuture<FString> OnThread = Async(EAsyncExecution::Thread, [] { return FString(IsInGameThread() ? TEXT("game") : TEXT("other")); });
	EXPECT_EQ(OnThread.Get(), FString(TEXT("other")));

	TFuture<void> OnGame = Async(EAsyncExecution::TaskGraphMainThread, [] {});
	EXPECT_FALSE(OnGame.IsReady());
	FGameThreadTasks::Pump();
	EXPECT_TRUE(OnGame.IsReady());

	// Sum.Get() only proves that the result is there; an idle pool proves that the completion
	// callback has run too.
	FTaskPool::Get().WaitForIdle();
	EXPECT_EQ(Completed.GetValue(), 1);
	EXPECT_FALSE(TFuture<int32>().IsValid());
}

TEST(AsyncTests, PoolRunsEveryTask)
{
	FThreadSafeCounter Count;
	for (int32 I = 0; I < 200; ++I)
	{
		AsyncTask(ENamedThreads::AnyThread, [&Count] { Count.Increment(); });
	}
	FTaskPool::Get().WaitForIdle();
	EXPECT_EQ(Count.GetValue(), 200);
	EXPECT_GE(FTaskPool::Get().NumWorkers(), 2);
}
