#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Stats/Stats.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

#include <atomic>
#include <mutex>

namespace ENamedThreads
{
	/** Where a task runs. Game-thread tasks wait for FGameThreadTasks::Pump; the others run on the task pool. */
	enum Type : int32
	{
		UnusedAnchor = -1,
		GameThread = 0,
		GameThread_Local,
		/** There is no rendering thread: such tasks run on the game thread. */
		ActualRenderingThread,
		AnyThread,
		AnyHiPriThreadNormalTask,
		AnyHiPriThreadHiPriTask,
		AnyNormalThreadNormalTask,
		AnyNormalThreadHiPriTask,
		AnyBackgroundThreadNormalTask,
		AnyBackgroundHiPriTask,
	};

	inline bool RunsOnGameThread(Type Thread)
	{
		return Thread == GameThread || Thread == GameThread_Local || Thread == ActualRenderingThread;
	}
}

class FGraphEvent;
using FGraphEventRef = TSharedPtr<FGraphEvent, ESPMode::ThreadSafe>;
using FGraphEventArray = TArray<FGraphEventRef>;

/**
 * The completion event of a task. It completes once (DispatchSubsequents): the tasks that waited
 * for it are dispatched first, so whoever sees it complete finds them queued. A tick function's handle is an event nothing completes: code stores and
 * compares it, and never waits on it.
 */
class CORE_API FGraphEvent
{
public:
	static FGraphEventRef CreateGraphEvent();

	bool IsComplete() const { return bComplete.load(std::memory_order_acquire); }
	/** Completes the event and dispatches what waited for it; a second call does nothing. */
	void DispatchSubsequents();
	/** Runs Subsequent (on any thread) once the event completes; at once when it already has. */
	void AddSubsequent(TUniqueFunction<void()> Subsequent);
	/**
	 * Blocks until the event completes. On the game thread the wait runs the game-thread tasks
	 * posted meanwhile, so work that hands a step to the game thread cannot deadlock its waiter.
	 */
	void Wait(ENamedThreads::Type CurrentThreadIfKnown = ENamedThreads::AnyThread);

private:
	std::mutex Mutex;
	// Set under Mutex when completion begins: a subsequent added from then on runs at once.
	bool bClosed = false;
	std::atomic<bool> bComplete{false};
	TArray<TUniqueFunction<void()>> Subsequents;
};

/** The task graph's entry points for waiting. */
class CORE_API FTaskGraphInterface
{
public:
	static FTaskGraphInterface& Get();

	void WaitUntilTaskCompletes(const FGraphEventRef& Task, ENamedThreads::Type CurrentThreadIfKnown = ENamedThreads::AnyThread);
	void WaitUntilTasksComplete(const FGraphEventArray& Tasks, ENamedThreads::Type CurrentThreadIfKnown = ENamedThreads::AnyThread);
	/** Game thread: runs the game-thread tasks queued so far (and those they queue) until none is left. */
	void ProcessThreadUntilIdle(ENamedThreads::Type CurrentThread);
	bool IsThreadProcessingTasks(ENamedThreads::Type ThreadToCheck) const;
	int32 GetNumWorkerThreads() const;
};

/** A task made of a function. */
class CORE_API FFunctionGraphTask
{
public:
	/**
	 * Runs Function on DesiredThread once every prerequisite has completed (at once without any):
	 * game-thread tasks at the game thread's next task pump, others on the task pool. The returned
	 * event completes when Function has returned.
	 */
	static FGraphEventRef CreateAndDispatchWhenReady(TUniqueFunction<void()> Function, TStatId StatId = TStatId(), const FGraphEventArray* Prerequisites = nullptr,
		ENamedThreads::Type DesiredThread = ENamedThreads::AnyThread);
	static FGraphEventRef CreateAndDispatchWhenReady(TUniqueFunction<void()> Function, TStatId StatId, const FGraphEventRef& Prerequisite,
		ENamedThreads::Type DesiredThread = ENamedThreads::AnyThread);
};
