/*
 * Runs functions as tasks on the game thread or the task pool and orders them through completion
 * events. Each task ends by completing its event, which runs the callbacks added to it; for a task
 * with unfinished prerequisites, those callbacks count down a shared join that dispatches it.
 * Waiters on the game thread pump its queue, while other threads sleep on one shared condition.
 */
#include "Async/TaskGraphInterfaces.h"

#include "Async/GameThreadTasks.h"
#include "Async/TaskPool.h"
#include "CoreGlobals.h"

#include <condition_variable>

namespace
{
	// Completed events wake every thread-pool waiter through one condition; waits are rare and
	// short, so one shared condition costs less than one per event.
	std::mutex GWaitLock;
	std::condition_variable GWaitCondition;

	void Dispatch(TUniqueFunction<void()> Run, ENamedThreads::Type Thread)
	{
		if (ENamedThreads::RunsOnGameThread(Thread))
		{
			FGameThreadTasks::Enqueue(MoveTemp(Run));
		}
		else
		{
			FTaskPool::Get().Enqueue(MoveTemp(Run));
		}
	}
}

FGraphEventRef FGraphEvent::CreateGraphEvent()
{
	return MakeShared<FGraphEvent, ESPMode::ThreadSafe>();
}

void FGraphEvent::DispatchSubsequents()
{
	TArray<TUniqueFunction<void()>> Ready;
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		if (bClosed)
		{
			return;
		}
		bClosed = true;
		// The callbacks are taken out and run after Mutex is released, so one of them may call
		// back into this event without deadlocking.
		Ready = MoveTemp(Subsequents);
		Subsequents.Reset();
	}
	for (TUniqueFunction<void()>& Subsequent : Ready)
	{
		Subsequent();
	}
	bComplete.store(true, std::memory_order_release);
	{
		// Empty on purpose: a waiter that has just found the event incomplete still holds this
		// lock until it sleeps, so the notify below cannot fall between its check and its sleep.
		std::lock_guard<std::mutex> Guard(GWaitLock);
	}
	GWaitCondition.notify_all();
	FGameThreadTasks::WakeWaiters();
}

void FGraphEvent::AddSubsequent(TUniqueFunction<void()> Subsequent)
{
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		if (!bClosed)
		{
			Subsequents.Add(MoveTemp(Subsequent));
			return;
		}
	}
	// Runs on the caller's thread and outside the lock. Completion has begun by now, but bComplete
	// may still be false.
	Subsequent();
}

void FGraphEvent::Wait(ENamedThreads::Type CurrentThreadIfKnown)
{
	if (IsComplete())
	{
		return;
	}
	if (IsInGameThread())
	{
		FGameThreadTasks::PumpUntil([this] { return IsComplete(); });
		return;
	}
	std::unique_lock<std::mutex> Guard(GWaitLock);
	GWaitCondition.wait(Guard, [this] { return IsComplete(); });
}

FTaskGraphInterface& FTaskGraphInterface::Get()
{
	static FTaskGraphInterface Instance;
	return Instance;
}

void FTaskGraphInterface::WaitUntilTaskCompletes(const FGraphEventRef& Task, ENamedThreads::Type CurrentThreadIfKnown)
{
	if (Task.IsValid())
	{
		Task->Wait(CurrentThreadIfKnown);
	}
}

void FTaskGraphInterface::WaitUntilTasksComplete(const FGraphEventArray& Tasks, ENamedThreads::Type CurrentThreadIfKnown)
{
	for (const FGraphEventRef& Task : Tasks)
	{
		WaitUntilTaskCompletes(Task, CurrentThreadIfKnown);
	}
}

void FTaskGraphInterface::ProcessThreadUntilIdle(ENamedThreads::Type CurrentThread)
{
	if (!IsInGameThread())
	{
		return;
	}
	// Tasks queued during one pump run in the next, so the loop ends only when a pump finds the
	// queue empty.
	while (FGameThreadTasks::Pump() > 0)
	{
	}
}

bool FTaskGraphInterface::IsThreadProcessingTasks(ENamedThreads::Type ThreadToCheck) const
{
	// Answers for the calling thread: any thread but the game thread counts as processing the
	// pool's kinds of task.
	return ENamedThreads::RunsOnGameThread(ThreadToCheck) ? IsInGameThread() : !IsInGameThread();
}

int32 FTaskGraphInterface::GetNumWorkerThreads() const
{
	return FTaskPool::Get().NumWorkers();
}

FGraphEventRef FFunctionGraphTask::CreateAndDispatchWhenReady(TUniqueFunction<void()> Function, TStatId StatId, const FGraphEventArray* Prerequisites,
	ENamedThreads::Type DesiredThread)
{
	FGraphEventRef Completion = FGraphEvent::CreateGraphEvent();
	TUniqueFunction<void()> Run = [Function = MoveTemp(Function), Completion]() mutable
	{
		if (Function)
		{
			Function();
		}
		// Reached even when Function is empty, so such a task still works as a pure join point for
		// its prerequisites.
		Completion->DispatchSubsequents();
	};

	TArray<FGraphEventRef> Pending;
	if (Prerequisites != nullptr)
	{
		for (const FGraphEventRef& Prerequisite : *Prerequisites)
		{
			if (Prerequisite.IsValid() && !Prerequisite->IsComplete())
			{
				Pending.Add(Prerequisite);
			}
		}
	}
	if (Pending.Num() == 0)
	{
		Dispatch(MoveTemp(Run), DesiredThread);
		return Completion;
	}

	// The last prerequisite to complete dispatches the task; the extra count held here keeps a
	// prerequisite that completes while the others are still being joined from dispatching early.
	struct FJoin
	{
		std::atomic<int32> Remaining;
		TUniqueFunction<void()> Run;
		ENamedThreads::Type Thread;
	};
	TSharedPtr<FJoin, ESPMode::ThreadSafe> Join = MakeShared<FJoin, ESPMode::ThreadSafe>();
	// With two pending prerequisites the count starts at 3: their completions take it to 1, and
	// the Release() after the loop takes it to 0 and dispatches.
	Join->Remaining.store(Pending.Num() + 1);
	Join->Run = MoveTemp(Run);
	Join->Thread = DesiredThread;
	auto Release = [Join]
	{
		if (Join->Remaining.fetch_sub(1, std::memory_order_acq_rel) == 1)
		{
			Dispatch(MoveTemp(Join->Run), Join->Thread);
		}
	};
	for (const FGraphEventRef& Prerequisite : Pending)
	{
		// If the prerequisite completed since the check above, this calls Release at once, so its
		// count is not lost.
		Prerequisite->AddSubsequent(Release);
	}
	Release();
	return Completion;
}

FGraphEventRef FFunctionGraphTask::CreateAndDispatchWhenReady(TUniqueFunction<void()> Function, TStatId StatId, const FGraphEventRef& Prerequisite,
	ENamedThreads::Type DesiredThread)
{
	FGraphEventArray Prerequisites;
	Prerequisites.Add(Prerequisite);
	return CreateAndDispatchWhenReady(MoveTemp(Function), StatId, &Prerequisites, DesiredThread);
}
