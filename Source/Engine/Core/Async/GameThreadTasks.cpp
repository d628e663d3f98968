#include "Async/GameThreadTasks.h"

#include "CoreGlobals.h"
#include "Containers/Array.h"
#include "Misc/ScopeLock.h"

#include <thread>

namespace
{
	// Core is loaded by the thread that starts the process: that is the game thread.
	const std::thread::id GGameThreadId = std::this_thread::get_id();

	struct FQueue
	{
		FCriticalSection Lock;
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
	FScopeLock Lock(&Queue().Lock);
	Queue().Tasks.Add(MoveTemp(Task));
}

int32 FGameThreadTasks::Pump()
{
	TArray<TUniqueFunction<void()>> Batch;
	{
		FScopeLock Lock(&Queue().Lock);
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
	FScopeLock Lock(&Queue().Lock);
	return Queue().Tasks.Num();
}
