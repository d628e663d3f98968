#pragma once

#include "CoreTypes.h"
#include "Async/Future.h"
#include "Async/GameThreadTasks.h"
#include "Async/TaskGraphInterfaces.h"
#include "Async/TaskPool.h"
#include "Templates/Function.h"

#include <thread>

enum class EAsyncExecution
{
	/** On the task pool. */
	TaskGraph,
	/** On the game thread, at its next task pump. */
	TaskGraphMainThread,
	/** On a thread of its own. */
	Thread,
	ThreadIfForkSafe,
	ThreadPool,
	LargeThreadPool,
};

/** Runs Function on Thread: game-thread tasks at the next FGameThreadTasks::Pump(), others on the task pool. */
inline void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function)
{
	if (ENamedThreads::RunsOnGameThread(Thread))
	{
		FGameThreadTasks::Enqueue(MoveTemp(Function));
	}
	else
	{
		FTaskPool::Get().Enqueue(MoveTemp(Function));
	}
}

/** Runs Callable as Execution says; the future receives its result, then CompletionCallback runs on the same thread. */
template <typename CallableType>
auto Async(EAsyncExecution Execution, CallableType&& Callable, TUniqueFunction<void()> CompletionCallback = nullptr) -> TFuture<decltype(Callable())>
{
	using ResultType = decltype(Callable());
	TPromise<ResultType> Promise;
	TFuture<ResultType> Future = Promise.GetFuture();
	TUniqueFunction<void()> Task = [Promise = MoveTemp(Promise), Function = Forward<CallableType>(Callable), Done = MoveTemp(CompletionCallback)]() mutable
	{
		if constexpr (std::is_void_v<ResultType>)
		{
			Function();
			Promise.SetValue();
		}
		else
		{
			Promise.SetValue(Function());
		}
		if (Done)
		{
			Done();
		}
	};
	switch (Execution)
	{
	case EAsyncExecution::TaskGraphMainThread:
		FGameThreadTasks::Enqueue(MoveTemp(Task));
		break;
	case EAsyncExecution::Thread:
	case EAsyncExecution::ThreadIfForkSafe:
		std::thread([Task = MoveTemp(Task)]() mutable { Task(); }).detach();
		break;
	default:
		FTaskPool::Get().Enqueue(MoveTemp(Task));
		break;
	}
	return Future;
}
