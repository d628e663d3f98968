// The social manager's tasks: queued, polled, retired and retried.
#include "Game/Social/CorvainSocialManager.h"

#include "Game/Social/SocialTask.h"
#include "Game/Social/SocialTweakables.h"
#include "Templates/UnrealTemplate.h"

namespace
{
	// Taken entries are dropped from the front once they are this many and half the list.
	constexpr int32 PendingCompactionThreshold = 32;
}

float UCorvainSocialManager::GetRetryTimeoutDuration() const
{
	return SocialTweakables::RetryTimeoutDuration.Get();
}

void UCorvainSocialManager::AddPendingTask(FSocialTaskPtr Task)
{
	if (Task->IsPriority())
	{
		++NumPendingPriorityTasks;
	}
	PendingTasks.Add(MoveTemp(Task));
}

void UCorvainSocialManager::PollTasks(float DeltaTime)
{
	if (bPollingTasks)
	{
		return;
	}
	TGuardValue<bool> Polling(bPollingTasks, true);
	RetireTasks(DeltaTime);
	StartTasks();
}

void UCorvainSocialManager::RetireTasks(float DeltaTime)
{
	for (int32 Index = 0; Index < ActiveTasks.Num();)
	{
		// The walk's own reference: a callback may drop the last future or cancel everything.
		const FSocialTaskPtr Task = ActiveTasks[Index];
		// A cancelled task that has not asked to finish its request is not ticked.
		const bool bDone = (Task->bCancelled && !Task->IsStarted()) || Task->Tick(DeltaTime);
		if (!bDone)
		{
			++Index;
			continue;
		}
		Task->OnFinished();
		ActiveTasks.RemoveAt(Index, 1, false);
		RunOutcomeCallbacks(Task);
	}
}

void UCorvainSocialManager::RunOutcomeCallbacks(const FSocialTaskPtr& Task)
{
	if (Task->bCancelled)
	{
		RunTaskCallbacks(Task, Task->CancelledCallbacks);
	}
	else if (Task->bSucceeded)
	{
		RunTaskCallbacks(Task, Task->SuccessCallbacks);
	}
	else
	{
		RunTaskCallbacks(Task, Task->FailureCallbacks);
	}
	RunTaskCallbacks(Task, Task->CompleteCallbacks);
}

void UCorvainSocialManager::StartTasks()
{
	while (CanStartNewTasks())
	{
		const FSocialTaskPtr Task = TakeNextTask();
		if (!Task)
		{
			return;
		}
		if (Task->bCancelled)
		{
			RunTaskCallbacks(Task, Task->CancelledCallbacks);
			RunTaskCallbacks(Task, Task->CompleteCallbacks);
			continue;
		}
		ActiveTasks.Add(Task);
		if (!Task->Start())
		{
			// Failed at once: it keeps its slot while its callbacks run.
			RunTaskCallbacks(Task, Task->FailureCallbacks);
			RunTaskCallbacks(Task, Task->CompleteCallbacks);
			Task->OnFinished();
			const int32 Index = ActiveTasks.FindLast(Task);
			if (Index != INDEX_NONE)
			{
				ActiveTasks.RemoveAt(Index, 1, false);
			}
		}
	}
}

bool UCorvainSocialManager::CanStartNewTasks() const
{
	// A limit below 1 (a hand-edited tweakable or server document) would stop every task,
	// including the configuration fetch that could correct it.
	const int32 Limit = FMath::Max(1, SocialTweakables::MaxActiveTasks.Get());
	int32 Count = 0;
	for (const FSocialTaskPtr& Task : ActiveTasks)
	{
		Count += Task->IsPriority() ? 0 : 1;
	}
	return Count < Limit;
}

int32 UCorvainSocialManager::FindNextTaskIndex() const
{
	if (PendingHead >= PendingTasks.Num())
	{
		return INDEX_NONE;
	}
	if (NumPendingPriorityTasks > 0)
	{
		for (int32 Index = PendingHead; Index < PendingTasks.Num(); ++Index)
		{
			if (PendingTasks[Index]->IsPriority())
			{
				return Index;
			}
		}
	}
	return PendingHead;
}

FSocialTaskPtr UCorvainSocialManager::GetNextTask() const
{
	const int32 Index = FindNextTaskIndex();
	return Index != INDEX_NONE ? PendingTasks[Index] : FSocialTaskPtr();
}

FSocialTaskPtr UCorvainSocialManager::TakeNextTask()
{
	const int32 Index = FindNextTaskIndex();
	if (Index == INDEX_NONE)
	{
		return FSocialTaskPtr();
	}
	FSocialTaskPtr Task = MoveTemp(PendingTasks[Index]);
	if (Task->IsPriority() && NumPendingPriorityTasks > 0)
	{
		--NumPendingPriorityTasks;
	}
	// A task is queued once, by QueueTask, so it has no other entry to remove.
	if (Index == PendingHead)
	{
		++PendingHead;
	}
	else
	{
		PendingTasks.RemoveAt(Index, 1, false);
	}
	if (PendingHead == PendingTasks.Num())
	{
		PendingTasks.Reset();
		PendingHead = 0;
	}
	else if (PendingHead >= PendingCompactionThreshold && PendingHead * 2 >= PendingTasks.Num())
	{
		PendingTasks.RemoveAt(0, PendingHead, false);
		PendingHead = 0;
	}
	return Task;
}

void UCorvainSocialManager::RunTaskCallbacks(FSocialTaskPtr Task, FSocialTask::FCallbackList& Callbacks)
{
	// Run from a list of its own: a callback that chains on the same future appends to the
	// task's list and must not move the function that is running. The list is kept afterwards.
	FSocialTask::FCallbackList Running = MoveTemp(Callbacks);
	Callbacks.Reset();
	for (FSocialTask::FCallback& Callback : Running)
	{
		if (Callback)
		{
			Callback();
		}
	}
	Running.Append(MoveTemp(Callbacks));
	Callbacks = MoveTemp(Running);
}

void UCorvainSocialManager::CancelAllTasks()
{
	// Cancel only sets flags and never reaches the lists, so the walks stay valid.
	for (int32 Index = 0; Index < ActiveTasks.Num(); ++Index)
	{
		ActiveTasks[Index]->Cancel();
	}
	for (int32 Index = PendingHead; Index < PendingTasks.Num(); ++Index)
	{
		PendingTasks[Index]->Cancel();
	}
}
