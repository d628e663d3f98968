// The save game's thing statistics and tutorial states.
#include "CorvainSaveGame.h"

#include "CorvainGameplayStatics.h"

namespace
{
	// Being a template, it serves const and non-const callers alike: auto* becomes a pointer to
	// const or to mutable state after the array passed in. The result is null when no record has
	// the name, and adding to the array may invalidate it.
	template <class TTutorials>
	auto* FindTutorialRecord(TTutorials& Tutorials, FName TutorialName)
	{
		return Tutorials.FindByPredicate([TutorialName](const FTutorialState& State) { return State.TutorialName == TutorialName; });
	}
}

// An empty name gives -1 without asking the statistics.
int32 UCorvainSaveGame::GetThingStatsCount(const FName& ThingName) const
{
	return ThingName.IsNone() ? -1 : Stats.GetThingStatsCount(ThingName);
}

// The out values are written only when the update went through, after the broadcast. On an early
// return they keep what the caller put there, so initialise them first.
void UCorvainSaveGame::UpdateThingStats(const UObject* WorldContextObject, const FUpdateThingStatsParams& Params, int32 Count, ESavePriority Priority, int32* OutOldValue, int32* OutNewValue)
{
	if (Count == 0 || !FPersistentStatistics::MayWriteThingStats(WorldContextObject))
	{
		return;
	}
	FUpdateThingStatsParams Resolved = Params;
	// A valid Thing wins over any name and type given in Params. Without one, the caller's own
	// name and type are used.
	if (IsValid(Params.Thing.Get()))
	{
		Resolved.ThingName = UCorvainGameplayStatics::GetThingStatsName(Params.Thing.Get());
		Resolved.ThingType = UCorvainGameplayStatics::GetPersistentTypeOf(Params.Thing.Get());
	}
	if (Resolved.ThingName.IsNone())
	{
		return;
	}
	int32 OldValue = 0;
	int32 NewValue = 0;
	if (!Stats.UpdateThingStats(WorldContextObject, Resolved.ThingName, Resolved.ThingType, Count, &OldValue, &NewValue))
	{
		return;
	}
	// Marked dirty even if the count came out unchanged; only the broadcast depends on a real
	// change.
	MarkAsDirty(Priority);
	if (NewValue != OldValue)
	{
		OnThingStatsChanged.Broadcast(Resolved, OldValue, NewValue);
	}
	if (OutOldValue)
	{
		*OutOldValue = OldValue;
	}
	if (OutNewValue)
	{
		*OutNewValue = NewValue;
	}
}

// Counts one named statistic within a thing's record. Unlike the overload above, it broadcasts
// nothing.
void UCorvainSaveGame::UpdateThingStats(const UObject* Thing, FName StatName, int32 Count, ESavePriority Priority)
{
	if (Count == 0 || StatName.IsNone() || !IsValid(Thing) || !FPersistentStatistics::MayWriteThingStats(Thing))
	{
		return;
	}
	const FName ThingName = UCorvainGameplayStatics::GetThingStatsName(Thing);
	if (ThingName.IsNone())
	{
		return;
	}
	// A missing record is made as a count of 0 would make it, under the client's rule.
	FPersistentThingStatistics* Record = Stats.FindThingStats(ThingName);
	// Asks Stats directly, because the overload above returns at once for a count of 0. The record
	// must then be looked up again, as the first search gave null.
	if (Record == nullptr && Stats.UpdateThingStats(Thing, ThingName, UCorvainGameplayStatics::GetPersistentTypeOf(Thing), 0))
	{
		Record = Stats.FindThingStats(ThingName);
	}
	if (Record == nullptr)
	{
		return;
	}
	Record->AddStatCount(StatName, Count);
	MarkAsDirty(Priority);
}

int32 UCorvainSaveGame::GetThingStatCount(FName ThingName, FName StatName) const
{
	const FPersistentThingStatistics* Record = ThingName.IsNone() ? nullptr : Stats.FindThingStats(ThingName);
	// -1 means no record, which keeps it apart from a real count of 0.
	return Record != nullptr ? Record->GetStatCount(StatName) : -1;
}

const FTutorialState* UCorvainSaveGame::FindTutorialState(FName TutorialName) const
{
	return FindTutorialRecord(GameState.Tutorials, TutorialName);
}

void UCorvainSaveGame::UpdateTutorialState(FName TutorialName)
{
	// A repeat only renews the time. bNew is left alone, so a tutorial whose flag was cleared does
	// not become new again.
	if (FTutorialState* Existing = FindTutorialRecord(GameState.Tutorials, TutorialName))
	{
		Existing->TimeStamp = FDateTime::UtcNow();
	}
	else
	{
		FTutorialState& Added = GameState.Tutorials.AddDefaulted_GetRef();
		Added.TutorialName = TutorialName;
		Added.TimeStamp = FDateTime::UtcNow();
		Added.bNew = true;
	}
	MarkAsDirty(ESavePriority::High);
}

bool UCorvainSaveGame::IsTutorialNew(FName TutorialName) const
{
	const FTutorialState* State = FindTutorialState(TutorialName);
	return State != nullptr && State->bNew;
}

void UCorvainSaveGame::ClearTutorialNewFlag(FName TutorialName)
{
	// An unknown tutorial is neither added nor a reason to save.
	if (FTutorialState* State = FindTutorialRecord(GameState.Tutorials, TutorialName))
	{
		State->bNew = false;
		MarkAsDirty(ESavePriority::High);
	}
}
