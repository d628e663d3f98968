/*
 * Finds or creates counter records by name in ThingStats and decides who may do so.
 * UpdateThingStats asks MayWriteThingStats first, looks the name up, and on a miss applies the
 * client rule before it adds a record. The count then goes to the record's AddCount with
 * PlayTimeSeconds as its time, so that field has to be current before an update or a prune.
 * Lookups are linear scans that stop at the first match.
 */
#include "PersistentStatistics.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"

namespace
{
	// Matched anywhere in the name, so a name with an instance suffix such as BP_Checkpoint_C_12
	// still qualifies; the ClientCreatableNames below must match in full.
	const TCHAR* const ClientCreatableParts[] = {
		TEXT("cipherglyph"), TEXT("BP_ColCur_Clarity_C"), TEXT("clarity_gained"), TEXT("InteractCursed"), TEXT("InteractedCursed"),
		TEXT("CursedGamble"), TEXT("BP_KeyChest_C"), TEXT("BP_SacrificialArea_C"), TEXT("BP_Slotmachine_C"), TEXT("BP_ParasiteExtractor_C"),
		TEXT("BP_Checkpoint_C"), TEXT("InteractGraverobberGrave"), TEXT("UsedRabbithole"), TEXT("Death")};
	const TCHAR* const ClientCreatableNames[] = {TEXT("BP_Audiolog"), TEXT("ConsumablesUsed"), TEXT("KillWithSuperWeapons")};
}

FPersistentThingStatistics* FPersistentStatistics::FindThingStats(FName Name)
{
	// The pointer leads into the array's storage, so adding or removing records can invalidate it;
	// use it before ThingStats changes.
	return ThingStats.FindByPredicate([Name](const FPersistentThingStatistics& Record) { return Record.ThingName == Name; });
}

const FPersistentThingStatistics* FPersistentStatistics::FindThingStats(FName Name) const
{
	// Casting const away is sound here because the other overload only searches, and the result
	// becomes const again on return.
	return const_cast<FPersistentStatistics*>(this)->FindThingStats(Name);
}

int32 FPersistentStatistics::GetThingStatsCount(FName Name) const
{
	const FPersistentThingStatistics* Record = FindThingStats(Name);
	// -1 tells a missing record from one whose count is 0.
	return Record ? Record->Counter : -1;
}

bool FPersistentStatistics::UpdateThingStats(const UObject* WorldContextObject, FName Name, EPersistentThingType Type, int32 Count, int32* OutOldValue, int32* OutNewValue)
{
	if (!MayWriteThingStats(WorldContextObject))
	{
		return false;
	}
	FPersistentThingStatistics* Record = FindThingStats(Name);
	if (Record == nullptr)
	{
		// The client limit covers creation alone: a client can still add to a record that already
		// exists, whatever its name.
		if (IsClientContext(WorldContextObject) && !IsClientCreatableThingName(Name))
		{
			return false;
		}
		Record = &ThingStats.AddDefaulted_GetRef();
		Record->ThingName = Name;
		Record->ThingType = Type;
		Record->bNew = true;
		Record->bUpdated = true;
	}
	// A new record starts from 0, so a first Count of 5 reports old 0 and new 5. On a refused
	// write the out values are left untouched.
	const int32 OldValue = Record->Counter;
	Record->AddCount(Count, PlayTimeSeconds);
	if (OutOldValue)
	{
		*OutOldValue = OldValue;
	}
	if (OutNewValue)
	{
		*OutNewValue = Record->Counter;
	}
	return true;
}

void FPersistentStatistics::SetThingStatsUpdatedFlag(FName Name, bool bUpdated)
{
	if (FPersistentThingStatistics* Record = FindThingStats(Name))
	{
		Record->bUpdated = bUpdated;
	}
}

void FPersistentStatistics::ClearThingStatsNewFlag(FName Name)
{
	if (FPersistentThingStatistics* Record = FindThingStats(Name))
	{
		Record->bNew = false;
	}
}

void FPersistentStatistics::PruneThingStatsDataPoints()
{
	for (FPersistentThingStatistics& Record : ThingStats)
	{
		Record.PruneDataPoints(PlayTimeSeconds);
	}
}

bool FPersistentStatistics::IsClientCreatableThingName(FName Name)
{
	const FString Text = Name.ToString();
	if (Text.StartsWith(TEXT("Log_"), ESearchCase::IgnoreCase))
	{
		return true;
	}
	for (const TCHAR* Exact : ClientCreatableNames)
	{
		if (Text.Equals(Exact, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	for (const TCHAR* Part : ClientCreatableParts)
	{
		if (Text.Contains(Part, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

bool FPersistentStatistics::MayWriteThingStats(const UObject* WorldContextObject)
{
	return !UCorvainGameplayStatics::IsChallengeMode(WorldContextObject);
}

bool FPersistentStatistics::IsClientContext(const UObject* WorldContextObject)
{
	// Without a context or a world this answers false, so the client limit on new names does not
	// apply.
	const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr && World->GetNetMode() == NM_Client;
}
