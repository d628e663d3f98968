#pragma once

#include "CoreTypes.h"

/** One piece of work for a thread pool. The pool calls exactly one of the two, once. */
class CORE_API IQueuedWork
{
public:
	/** Runs on a thread of the pool. */
	virtual void DoThreadedWork() = 0;
	/** The pool is going away before the work started: release what the work holds. */
	virtual void Abandon() = 0;
	virtual ~IQueuedWork() = default;
};

enum class EQueuedWorkPriority : uint8
{
	Highest,
	High,
	Normal,
	Low,
	Lowest,
};

/**
 * A pool of threads that run queued work, in the order it was queued within a priority, higher
 * priorities first. Destroy (also run at process exit for GThreadPool) abandons the work that
 * has not started and joins the threads; work added afterwards is abandoned at once.
 */
class CORE_API FQueuedThreadPool
{
public:
	static FQueuedThreadPool* Allocate();

	virtual ~FQueuedThreadPool() = default;
	/** Starts the threads; false when the pool already has them or NumQueuedThreads is 0. */
	virtual bool Create(uint32 NumQueuedThreads, uint32 StackSize = 32 * 1024, const TCHAR* Name = TEXT("UnknownThreadPool")) = 0;
	virtual void Destroy() = 0;
	virtual void AddQueuedWork(IQueuedWork* Work, EQueuedWorkPriority Priority = EQueuedWorkPriority::Normal) = 0;
	/** Takes back work that has not started yet; false when it started (or was never queued). */
	virtual bool RetractQueuedWork(IQueuedWork* Work) = 0;
	virtual int32 GetNumThreads() const = 0;
};

/** The engine's shared pool, made when Core loads. */
extern CORE_API FQueuedThreadPool* GThreadPool;
