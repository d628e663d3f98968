/*
 * Lets a registered object's owner change its ticking by writing atomics in the shared state and
 * then raising the manager's change flag.
 */
#include "AggregateTick/ZRNAggregateTickHandle.h"

bool FZRNAggregateTickHandle::IsValid() const
{
	return State.IsValid() && !State->bUnregistered.load(std::memory_order_relaxed);
}

void FZRNAggregateTickHandle::Unregister()
{
	if (State.IsValid())
	{
		State->bUnregistered.store(true, std::memory_order_relaxed);
		// The flag comes after the value: its release store makes the relaxed write above visible
		// to the manager once it reads the flag.
		State->MarkChanged();
	}
}

void FZRNAggregateTickHandle::SetTickInterval(float Interval)
{
	if (State.IsValid())
	{
		// Negative intervals become 0, which ticks every pass.
		State->TickInterval.store(FMath::Max(0.f, Interval), std::memory_order_relaxed);
		State->MarkChanged();
	}
}

void FZRNAggregateTickHandle::SetParallelThreadTickEnabled(bool bEnabled)
{
	if (State.IsValid())
	{
		State->bParallelThreadTickEnabled.store(bEnabled, std::memory_order_relaxed);
		State->MarkChanged();
	}
}

void FZRNAggregateTickHandle::SetGameThreadTickEnabled(bool bEnabled)
{
	if (State.IsValid())
	{
		State->bGameThreadTickEnabled.store(bEnabled, std::memory_order_relaxed);
		State->MarkChanged();
	}
}
