#include "TickTaskManager.h"

namespace
{
	// Float sums of frame deltas land a hair under the interval they should reach.
	constexpr float TickIntervalTolerance = 1.e-5f;
}

FTickTaskManager::~FTickTaskManager()
{
	for (FTickFunction* Function : Registered)
	{
		Function->Manager = nullptr;
		Function->FrameQueueIndex = INDEX_NONE;
	}
}

void FTickTaskManager::AddTickFunction(FTickFunction& TickFunction)
{
	check(TickFunction.Manager == nullptr);
	TickFunction.Manager = this;
	TickFunction.RegistrationOrder = NextRegistrationOrder++;
	TickFunction.FrameQueueIndex = INDEX_NONE;
	TickFunction.TimeSinceLastTick = 0.f;
	TickFunction.bHasTickedSinceEnabled = false;
	Registered.Add(&TickFunction);
	if (TickFunction.bEnabled)
	{
		Enabled.Add(&TickFunction);
	}
}

void FTickTaskManager::AddEnabled(FTickFunction& TickFunction)
{
	// After every enabled function registered before it.
	int32 Index = Enabled.Num();
	while (Index > 0 && Enabled[Index - 1]->RegistrationOrder > TickFunction.RegistrationOrder)
	{
		--Index;
	}
	Enabled.Insert(&TickFunction, Index);
}

void FTickTaskManager::RemoveTickFunction(FTickFunction& TickFunction)
{
	if (TickFunction.Manager != this)
	{
		return;
	}
	if (TickFunction.FrameQueueIndex != INDEX_NONE)
	{
		FrameQueue[TickFunction.FrameQueueIndex].Function = nullptr;
		TickFunction.FrameQueueIndex = INDEX_NONE;
	}
	Registered.Remove(&TickFunction);
	Enabled.Remove(&TickFunction);
	TickFunction.Manager = nullptr;
}

void FTickTaskManager::OnTickFunctionEnabledChanged(FTickFunction& TickFunction)
{
	// Time spent disabled does not count toward an interval.
	TickFunction.TimeSinceLastTick = 0.f;
	TickFunction.bHasTickedSinceEnabled = false;
	if (TickFunction.bEnabled)
	{
		AddEnabled(TickFunction);
	}
	else
	{
		Enabled.Remove(&TickFunction);
	}
}

bool FTickTaskManager::QueueIfDue(FTickFunction& TickFunction, float DeltaSeconds, bool bPaused)
{
	if (!TickFunction.bEnabled || (bPaused && !TickFunction.bTickEvenWhenPaused))
	{
		return false;
	}
	TickFunction.TimeSinceLastTick += DeltaSeconds;
	const bool bHasInterval = TickFunction.TickInterval > 0.f;
	if (bHasInterval && TickFunction.bHasTickedSinceEnabled
		&& TickFunction.TimeSinceLastTick + TickIntervalTolerance < TickFunction.TickInterval)
	{
		return false;
	}

	FQueuedTick& Entry = FrameQueue.AddDefaulted_GetRef();
	Entry.Function = &TickFunction;
	Entry.DeltaTime = bHasInterval ? TickFunction.TimeSinceLastTick : DeltaSeconds;
	Entry.Group = static_cast<int32>(TickFunction.TickGroup.GetValue());
	Entry.bSecondaryPass = TickFunction.bSecondaryPass;
	TickFunction.FrameQueueIndex = FrameQueue.Num() - 1;
	TickFunction.TimeSinceLastTick = 0.f;
	TickFunction.bHasTickedSinceEnabled = true;
	return true;
}

void FTickTaskManager::StartFrame(float DeltaSeconds, ELevelTick TickType, double GameTimeSeconds)
{
	check(!bInFrame);
	bInFrame = true;
	FrameTickType = TickType;
	FrameGameTime = GameTimeSeconds;
	FrameQueue.Reset();

	const bool bPaused = TickType == LEVELTICK_PauseTick;
	for (FTickFunction* Function : Enabled)
	{
		QueueIfDue(*Function, DeltaSeconds, bPaused);
	}

	// A function runs no earlier than the groups of its prerequisites.
	ResolveStates.Reset();
	ResolveStates.SetNumZeroed(FrameQueue.Num());
	for (int32 Index = 0; Index < FrameQueue.Num(); ++Index)
	{
		ResolveGroup(Index, ResolveStates);
	}
}

int32 FTickTaskManager::ResolveGroup(int32 QueueIndex, TArray<int32>& Resolved)
{
	FQueuedTick& Entry = FrameQueue[QueueIndex];
	if (Resolved[QueueIndex] != 0)
	{
		// 1: in progress (a cycle), 2: done.
		return Entry.Group;
	}
	Resolved[QueueIndex] = 1;
	for (const FTickPrerequisite& Prerequisite : Entry.Function->Prerequisites)
	{
		const FTickFunction* Other = Prerequisite.Get();
		if (Other == nullptr || Other->Manager != this || Other->FrameQueueIndex == INDEX_NONE)
		{
			continue;
		}
		const FQueuedTick& OtherEntry = FrameQueue[Other->FrameQueueIndex];
		if (OtherEntry.bSecondaryPass == Entry.bSecondaryPass)
		{
			Entry.Group = FMath::Max(Entry.Group, ResolveGroup(Other->FrameQueueIndex, Resolved));
		}
	}
	Resolved[QueueIndex] = 2;
	return Entry.Group;
}

void FTickTaskManager::RunTickGroups(bool bSecondaryPass)
{
	check(bInFrame);
	for (int32 Group = 0; Group < static_cast<int32>(TG_MAX); ++Group)
	{
		// The queue never grows during the frame, so indices stay valid.
		for (int32 Index = 0; Index < FrameQueue.Num(); ++Index)
		{
			if (FrameQueue[Index].bSecondaryPass == bSecondaryPass && FrameQueue[Index].Group == Group)
			{
				RunQueued(Index, Group);
			}
		}
	}
}

void FTickTaskManager::RunQueued(int32 QueueIndex, int32 Group)
{
	FQueuedTick& Entry = FrameQueue[QueueIndex];
	if (Entry.bDone || Entry.bVisiting || Entry.Function == nullptr)
	{
		return;
	}
	Entry.bVisiting = true;
	// Copy: a prerequisite's tick may change this function's list.
	const TArray<FTickPrerequisite> Prerequisites = Entry.Function->Prerequisites;
	for (const FTickPrerequisite& Prerequisite : Prerequisites)
	{
		const FTickFunction* Other = Prerequisite.Get();
		if (Other != nullptr && Other->Manager == this && Other->FrameQueueIndex != INDEX_NONE
			&& FrameQueue[Other->FrameQueueIndex].Group == Group
			&& FrameQueue[Other->FrameQueueIndex].bSecondaryPass == Entry.bSecondaryPass)
		{
			RunQueued(Other->FrameQueueIndex, Group);
		}
	}

	FQueuedTick& Current = FrameQueue[QueueIndex];
	Current.bDone = true;
	FTickFunction* Function = Current.Function;
	// Unregistered or disabled by an earlier tick of this frame.
	if (Function == nullptr || !Function->bEnabled)
	{
		return;
	}
	Function->LastTickGameTimeSeconds = FrameGameTime;
	Function->ExecuteTick(Current.DeltaTime, FrameTickType);
}

void FTickTaskManager::EndFrame()
{
	for (const FQueuedTick& Entry : FrameQueue)
	{
		if (Entry.Function != nullptr)
		{
			Entry.Function->FrameQueueIndex = INDEX_NONE;
		}
	}
	FrameQueue.Reset();
	bInFrame = false;
}
