/*
 * Picks the tick functions due in a frame and runs them in group order, with prerequisites first.
 * StartFrame fills FrameQueue from Enabled, raises each entry's group to that of its
 * prerequisites, then sorts queue positions into RunOrder. RunTickGroups walks those positions for
 * one pass, and EndFrame drops the queue. The manager holds plain pointers to functions it does
 * not own; each function points back through Manager and FrameQueueIndex, and both sides must
 * change together.
 */
#include "TickTaskManager.h"

namespace
{
	// Float sums of frame deltas land a hair under the interval they should reach.
	constexpr float TickIntervalTolerance = 1.e-5f;
}

FTickTaskManager::~FTickTaskManager()
{
	// The functions may outlive the manager, so their links back to it and its queue are cut here.
	for (FTickFunction* Function : Registered)
	{
		Function->Manager = nullptr;
		Function->FrameQueueIndex = INDEX_NONE;
	}
}

void FTickTaskManager::AddTickFunction(FTickFunction& TickFunction)
{
	// A function belongs to one manager at a time and must be removed before it is added again.
	check(TickFunction.Manager == nullptr);
	TickFunction.Manager = this;
	TickFunction.RegistrationOrder = NextRegistrationOrder++;
	TickFunction.FrameQueueIndex = INDEX_NONE;
	TickFunction.TimeSinceLastTick = 0.f;
	TickFunction.bHasTickedSinceEnabled = false;
	Registered.Add(&TickFunction);
	// The newest function has the highest RegistrationOrder, so appending keeps Enabled sorted.
	if (TickFunction.bEnabled)
	{
		Enabled.Add(&TickFunction);
	}
}

// Searches from the end. With orders 0, 2 and 5 enabled, enabling 3 steps past 5 and inserts at
// index 2.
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
		// The entry is blanked, not removed: RunOrder and the other functions' FrameQueueIndex are
		// positions in this array and would shift.
		FrameQueue[TickFunction.FrameQueueIndex].Function = nullptr;
		TickFunction.FrameQueueIndex = INDEX_NONE;
	}
	Registered.Remove(&TickFunction);
	Enabled.Remove(&TickFunction);
	TickFunction.Manager = nullptr;
}

// Call only when bEnabled really changed, since AddEnabled does not look for an existing entry.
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
	// With an interval of 0.1 and frames of 0.04, the first frame after enabling ticks at once.
	// The next two reach 0.04 and 0.08 and wait; the third reaches 0.12 and ticks with that as its
	// DeltaTime. The extra 0.02 is not carried over.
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
	// Zero means not visited. Groups are resolved only once the queue is complete, because
	// prerequisites are found through their FrameQueueIndex.
	ResolveStates.SetNumZeroed(FrameQueue.Num());
	for (int32 Index = 0; Index < FrameQueue.Num(); ++Index)
	{
		// Most have none, and one without keeps its own group (and is resolved when asked).
		if (FrameQueue[Index].Function->Prerequisites.Num() > 0)
		{
			ResolveGroup(Index, ResolveStates);
		}
	}
	SortRunOrder();
}

void FTickTaskManager::SortRunOrder()
{
	// A counting sort: stable, so each bucket keeps the queue's order.
	int32 Counts[2 * TG_MAX] = {};
	for (const FQueuedTick& Entry : FrameQueue)
	{
		// An entry with a group outside the range gets no slot and does not run. The loop that
		// fills RunOrder must apply the same test, or slots and counts would disagree.
		if (Entry.Group >= 0 && Entry.Group < TG_MAX)
		{
			++Counts[BucketOf(Entry.bSecondaryPass, Entry.Group)];
		}
	}
	BucketStarts[0] = 0;
	for (int32 Bucket = 0; Bucket < 2 * TG_MAX; ++Bucket)
	{
		// Counts of 2, 0 and 3 give starts 0, 2, 2 and 5, so an empty bucket is an empty range.
		// Counts then becomes each bucket's next free slot.
		BucketStarts[Bucket + 1] = BucketStarts[Bucket] + Counts[Bucket];
		Counts[Bucket] = BucketStarts[Bucket];
	}
	RunOrder.SetNumUninitialized(BucketStarts[2 * TG_MAX]);
	for (int32 Index = 0; Index < FrameQueue.Num(); ++Index)
	{
		const FQueuedTick& Entry = FrameQueue[Index];
		if (Entry.Group >= 0 && Entry.Group < TG_MAX)
		{
			RunOrder[Counts[BucketOf(Entry.bSecondaryPass, Entry.Group)]++] = Index;
		}
	}
}

// Works depth first, and groups only rise: if A in group 0 needs B in group 1, which needs C in
// group 3, both A and B end in group 3.
int32 FTickTaskManager::ResolveGroup(int32 QueueIndex, TArray<int32>& Resolved)
{
	FQueuedTick& Entry = FrameQueue[QueueIndex];
	if (Resolved[QueueIndex] != 0)
	{
		// 1: in progress (a cycle), 2: done.
		return Entry.Group;
	}
	// Marked before recursing, so a cycle gets back the group known so far instead of recursing
	// forever.
	Resolved[QueueIndex] = 1;
	for (const FTickPrerequisite& Prerequisite : Entry.Function->Prerequisites)
	{
		const FTickFunction* Other = Prerequisite.Get();
		// A prerequisite that is not queued this frame puts no constraint on the group.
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
		// The queue never grows during the frame and its groups stay as resolved, so the order
		// sorted at the start holds.
		const int32 Bucket = BucketOf(bSecondaryPass, Group);
		for (int32 Slot = BucketStarts[Bucket]; Slot < BucketStarts[Bucket + 1]; ++Slot)
		{
			RunQueued(RunOrder[Slot], Group);
		}
	}
}

void FTickTaskManager::RunQueued(int32 QueueIndex, int32 Group)
{
	FQueuedTick& Entry = FrameQueue[QueueIndex];
	// An entry may already have run as a prerequisite of an earlier one. bVisiting also ends
	// cycles: if A and B need each other and A comes first, B finds A being visited and ticks,
	// then A ticks.
	if (Entry.bDone || Entry.bVisiting || Entry.Function == nullptr)
	{
		return;
	}
	Entry.bVisiting = true;
	if (Entry.Function->Prerequisites.Num() > 0)
	{
		RunPrerequisites(Entry, Group);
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

void FTickTaskManager::RunPrerequisites(const FQueuedTick& Entry, int32 Group)
{
	// Copy: a prerequisite's tick may change this function's list.
	const TArray<FTickPrerequisite> Prerequisites = Entry.Function->Prerequisites;
	const bool bSecondaryPass = Entry.bSecondaryPass;
	for (const FTickPrerequisite& Prerequisite : Prerequisites)
	{
		const FTickFunction* Other = Prerequisite.Get();
		// Prerequisites in earlier groups have already had their turn, so only those of the same
		// group and pass are pulled forward. Each is checked just before its run, as the tick of
		// the one before may have unregistered it.
		if (Other != nullptr && Other->Manager == this && Other->FrameQueueIndex != INDEX_NONE
			&& FrameQueue[Other->FrameQueueIndex].Group == Group
			&& FrameQueue[Other->FrameQueueIndex].bSecondaryPass == bSecondaryPass)
		{
			RunQueued(Other->FrameQueueIndex, Group);
		}
	}
}

void FTickTaskManager::EndFrame()
{
	for (const FQueuedTick& Entry : FrameQueue)
	{
		if (Entry.Function != nullptr)
		{
			// A stale index would make the next StartFrame treat a function that is not due as
			// queued.
			Entry.Function->FrameQueueIndex = INDEX_NONE;
		}
	}
	FrameQueue.Reset();
	bInFrame = false;
}
