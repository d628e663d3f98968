#include "Async/GameThreadTasks.h"

#include "CoreGlobals.h"
#include "Containers/Array.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
	// Core is loaded by the thread that starts the process: that is the game thread.
	const std::thread::id GGameThreadId = std::this_thread::get_id();

	struct FQueue
	{
		std::mutex Lock;
		// Woken by every enqueue and by every completion a game-thread waiter may wait for.
		std::condition_variable Wake;
		TArray<TUniqueFunction<void()>> Tasks;
	};

	FQueue& Queue()
	{
		static FQueue Instance;
		return Instance;
	}
}

bool IsInGameThread()
{
	return std::this_thread::get_id() == GGameThreadId;
}

void FGameThreadTasks::Enqueue(TUniqueFunction<void()> Task)
{
	if (!Task)
	{
		return;
	}
	FQueue& Q = Queue();
	{
		std::lock_guard<std::mutex> Guard(Q.Lock);
		Q.Tasks.Add(MoveTemp(Task));
	}
	Q.Wake.notify_all();
}

int32 FGameThreadTasks::Pump()
{
	TArray<TUniqueFunction<void()>> Batch;
	{
		std::lock_guard<std::mutex> Guard(Queue().Lock);
		Batch = MoveTemp(Queue().Tasks);
		Queue().Tasks.Reset();
	}
	for (TUniqueFunction<void()>& Task : Batch)
	{
		Task();
	}
	return Batch.Num();
}

int32 FGameThreadTasks::NumPending()
{
	std::lock_guard<std::mutex> Guard(Queue().Lock);
	return Queue().Tasks.Num();
}

void FGameThreadTasks::PumpUntil(TFunctionRef<bool()> bDone)
{
	FQueue& Q = Queue();
	while (!bDone())
	{
		{
			std::unique_lock<std::mutex> Guard(Q.Lock);
			Q.Wake.wait(Guard, [&] { return Q.Tasks.Num() > 0 || bDone(); });
		}
		Pump();
	}
}

void FGameThreadTasks::WakeWaiters()
{
	FQueue& Q = Queue();
	{
		// Taking the lock orders this wake after a waiter's check of its condition.
		std::lock_guard<std::mutex> Guard(Q.Lock);
	}
	Q.Wake.notify_all();
}
