#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

class UCorvainSocialManager;

/*
 * One online request of the social layer. A request method queues the task on the social manager
 * and hands the caller an FSocialFuture; the manager starts it when a slot is free, ticks it until
 * it reports done and then runs the callbacks chained on the future, all on the game thread.
 * Tasks live only behind thread-safe shared pointers: the manager's lists and the futures.
 */
struct QUILLARK_API FSocialTask : public TSharedFromThis<FSocialTask, ESPMode::ThreadSafe>
{
	using FCallback = TFunction<void()>;
	using FCallbackList = TArray<FCallback>;

	FSocialTask() = default;
	FSocialTask(const FSocialTask&) = delete;
	FSocialTask& operator=(const FSocialTask&) = delete;

	virtual ~FSocialTask() = default;
	// Overrides call this first; the outcome is cancelled from now on, whatever the request does.
	virtual void Cancel();
	// A cancelled task that is started still waits for its Tick to report done.
	virtual bool IsStarted() const { return bStarted; }
	virtual FString GetTypeName() const;
	// A priority task starts before every other pending one.
	virtual bool IsPriority() const { return false; }
	// Sends the request; false fails the task at once.
	virtual bool Start() { return true; }
	// True once the task is done.
	virtual bool Tick(float DeltaTime) { return false; }
	// Called once when the task leaves the active list, before its callbacks.
	virtual void OnFinished() {}
	// The result record the success callbacks read, or null.
	virtual const void* GetResult() const { return nullptr; }

	void SetManager(UCorvainSocialManager* InManager) { Manager = InManager; }

	bool bCancelled = false;
	bool bStarted = false;
	bool bSucceeded = false;
	UCorvainSocialManager* Manager = nullptr;
	FCallbackList SuccessCallbacks;
	FCallbackList FailureCallbacks;
	FCallbackList CancelledCallbacks;
	FCallbackList CompleteCallbacks;

protected:
	// A request's completion function: it holds this task weakly and does nothing once the task
	// is gone (a task retired by cancellation while its request was in flight is never written).
	template <typename TaskType, typename FunctorType>
	static auto MakeCompletion(TaskType* Task, FunctorType&& Functor)
	{
		TWeakPtr<FSocialTask, ESPMode::ThreadSafe> Weak = Task->AsWeak();
		return [Weak, Functor = Forward<FunctorType>(Functor)](auto&&... Args) mutable
		{
			if (TSharedPtr<FSocialTask, ESPMode::ThreadSafe> Pinned = Weak.Pin())
			{
				Functor(*static_cast<TaskType*>(Pinned.Get()), Forward<decltype(Args)>(Args)...);
			}
		};
	}
};

using FSocialTaskPtr = TSharedPtr<FSocialTask, ESPMode::ThreadSafe>;

/*
 * A task with a result record of its own and the usual done flag, which its completion sets
 * together with bSucceeded.
 */
template <typename TResult>
struct TSocialTask : public FSocialTask
{
	using ResultType = TResult;

	virtual bool Tick(float DeltaTime) override { return bDone; }
	virtual const void* GetResult() const override { return &Result; }

	TResult Result{};
	bool bDone = false;
};

/*
 * A request the online services do not serve: nothing is sent, and it ends with a fixed outcome,
 * a failure as it starts or a success with an empty record at its first tick.
 */
template <typename TResult>
struct TUnservedSocialTask : public TSocialTask<TResult>
{
	enum class EOutcome : uint8
	{
		FailsAtStart,
		SucceedsAtFirstTick,
	};

	TUnservedSocialTask(const TCHAR* InTypeName, EOutcome InOutcome)
		: TypeName(InTypeName)
		, Outcome(InOutcome)
	{
	}

	virtual FString GetTypeName() const override { return TypeName; }
	virtual bool Start() override
	{
		this->bDone = Outcome == EOutcome::FailsAtStart;
		return !this->bDone;
	}
	virtual bool Tick(float DeltaTime) override
	{
		this->bSucceeded = Outcome == EOutcome::SucceedsAtFirstTick;
		return true;
	}

	const TCHAR* TypeName;
	EOutcome Outcome;
};

/*
 * The caller's handle to a queued task. Copies share the task; each chaining call appends one
 * callback to the task and returns the future, so calls chain. Callbacks chained after the task
 * has finished never run.
 */
template <typename TResult>
class FSocialFuture
{
public:
	FSocialFuture() = default;
	explicit FSocialFuture(FSocialTaskPtr InTask)
		: Task(MoveTemp(InTask))
	{
	}

	// Called with the task's result record when the task succeeded.
	FSocialFuture& OnSuccess(TFunction<void(const TResult&)> Callback)
	{
		if (Task)
		{
			// Weak: a finished task must not be kept alive by its own callback list. While the
			// list runs the manager holds the task, so the record is there.
			TWeakPtr<FSocialTask, ESPMode::ThreadSafe> Weak = Task;
			Task->SuccessCallbacks.Add([Weak, Callback = MoveTemp(Callback)]()
			{
				const FSocialTaskPtr Pinned = Weak.Pin();
				const TResult* Record = Pinned ? static_cast<const TResult*>(Pinned->GetResult()) : nullptr;
				if (Record != nullptr)
				{
					Callback(*Record);
				}
			});
		}
		return *this;
	}

	FSocialFuture& OnFailure(TFunction<void()> Callback) { return Append(&FSocialTask::FailureCallbacks, MoveTemp(Callback)); }
	FSocialFuture& OnCancelled(TFunction<void()> Callback) { return Append(&FSocialTask::CancelledCallbacks, MoveTemp(Callback)); }
	// Runs after any of the three outcomes.
	FSocialFuture& OnComplete(TFunction<void()> Callback) { return Append(&FSocialTask::CompleteCallbacks, MoveTemp(Callback)); }

	bool IsValid() const { return Task.IsValid(); }
	const FSocialTaskPtr& GetTask() const { return Task; }

private:
	FSocialFuture& Append(FSocialTask::FCallbackList FSocialTask::*List, TFunction<void()> Callback)
	{
		if (Task)
		{
			((*Task).*List).Add(MoveTemp(Callback));
		}
		return *this;
	}

	FSocialTaskPtr Task;
};
