/*
 * Merges timed slow-down requests by how close their values are and counts them down in the tick.
 * Both adding methods wake the tick; only the tick shortens or drops requests and publishes the
 * factor.
 */
#include "Game/Components/SlowdownComponent.h"

namespace SlowdownRules
{
	// Requests this close count as the same slow-down.
	constexpr float MatchTolerance = 0.05f;
}

USlowdownComponent::USlowdownComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

FSlowdownEntry* USlowdownComponent::FindMatchingSlowdown(float Value)
{
	for (FSlowdownEntry& Entry : ActiveSlowdowns)
	{
		// With 0.5 running, 0.53 matches and 0.6 becomes an entry of its own.
		if (FMath::Abs(Entry.Value - Value) <= SlowdownRules::MatchTolerance)
		{
			return &Entry;
		}
	}
	return nullptr;
}

void USlowdownComponent::AddSlowdown(float Value, float Time)
{
	if (FSlowdownEntry* Entry = FindMatchingSlowdown(Value))
	{
		// With 2 s left, a request for 3 s gives 3, and one for 1 s leaves 2.
		Entry->TimeRemaining = FMath::Max(Entry->TimeRemaining, Time);
	}
	else
	{
		ActiveSlowdowns.Add({Value, Time});
	}
	SetComponentTickEnabled(true);
}

void USlowdownComponent::IncreaseSlowdownTime(float Value, float Time)
{
	if (FSlowdownEntry* Entry = FindMatchingSlowdown(Value))
	{
		Entry->TimeRemaining += Time;
	}
	else
	{
		ActiveSlowdowns.Add({Value, Time});
	}
	SetComponentTickEnabled(true);
}

void USlowdownComponent::BeginPlay()
{
	Super::BeginPlay();
}

void USlowdownComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	SlowdownFactor = 1.f;
	// Backwards, because RemoveAt shifts the later entries down.
	for (int32 Index = ActiveSlowdowns.Num() - 1; Index >= 0; --Index)
	{
		FSlowdownEntry& Entry = ActiveSlowdowns[Index];
		Entry.TimeRemaining -= DeltaTime;
		if (Entry.TimeRemaining > 0.f)
		{
			// Starting from 1, the minimum ignores a value above 1.
			SlowdownFactor = FMath::Min(Entry.Value, SlowdownFactor);
		}
		else
		{
			ActiveSlowdowns.RemoveAt(Index);
		}
	}
	if (ActiveSlowdowns.Num() == 0)
	{
		SlowdownFactor = 1.f;
		SetComponentTickEnabled(false);
	}
}
