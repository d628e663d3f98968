#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

#include <atomic>

// Raised by any handle of a manager whose registration changed, so that the manager reads its
// registrations' states again only after a change.
struct FZRNAggregateTickChanges
{
	std::atomic<bool> bChanged{false};
};

// What a handle and its manager share about one registration. The handle writes, the manager
// reads at the start of a pass after the change flag was raised.
struct FZRNAggregateTickState
{
	std::atomic<bool> bUnregistered{false};
	std::atomic<bool> bGameThreadTickEnabled{true};
	std::atomic<bool> bParallelThreadTickEnabled{true};
	std::atomic<float> TickInterval{0.f};
	TSharedPtr<FZRNAggregateTickChanges> Changes;

	void MarkChanged() const
	{
		if (Changes.IsValid())
		{
			Changes->bChanged.store(true, std::memory_order_release);
		}
	}
};

// One object's registration with the aggregate tick manager (UZRNAggregateTickManager::Register).
// Copies share the registration. A default handle, or one whose registration ended, is invalid
// and does nothing.
struct ZRNGAME_API FZRNAggregateTickHandle
{
	FZRNAggregateTickHandle() = default;
	explicit FZRNAggregateTickHandle(const TSharedPtr<FZRNAggregateTickState>& InState) : State(InState) {}

	bool IsValid() const;
	// Ends the registration from the next pass on; again does nothing.
	void Unregister();
	// Seconds between two ticks (each tick gets the time since the last); 0 ticks every frame.
	void SetTickInterval(float Interval);
	// These two may be called from any thread: they set a flag the game thread applies at the
	// next pass of the tick group.
	void SetParallelThreadTickEnabled(bool bEnabled);
	void SetGameThreadTickEnabled(bool bEnabled);

private:
	TSharedPtr<FZRNAggregateTickState> State;
};
