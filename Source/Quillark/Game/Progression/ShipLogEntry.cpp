/*
 * Answers what a log entry shows by combining the counter in the save game with the entry's own
 * Tiers. The counter is looked up again on each call, so a changed save shows at once. The methods
 * for the current state feed that counter through GetTierIndex, and the others take a value or an
 * index from the caller. Failed lookups travel as -1 or INDEX_NONE until IsValidIndex turns them
 * into false, empty text or 0.
 */
#include "Game/Progression/ShipLogEntry.h"

#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"

const UCorvainSaveGame* UShipLogEntry::FindSaveGame(const UObject& LogObject)
{
	const UCorvainGameInstance* Owner = LogObject.GetTypedOuter<UCorvainGameInstance>();
	// GetTypedOuter searches the outers only, so an object outside a game instance serves as the
	// context itself.
	return UCorvainSaveGame::Get(Owner != nullptr ? static_cast<const UObject*>(Owner) : &LogObject);
}

const FPersistentThingStatistics* UShipLogEntry::FindThingRecord() const
{
	const UCorvainSaveGame* SaveGame = FindSaveGame(*this);
	return SaveGame != nullptr ? SaveGame->Stats.FindThingStats(Id) : nullptr;
}

int32 UShipLogEntry::GetCounter() const
{
	const FPersistentThingStatistics* Record = FindThingRecord();
	return Record != nullptr ? Record->Counter : -1;
}

int32 UShipLogEntry::GetCurrentTier() const
{
	// This is the raw counter, not the number of the tier reached: with tiers 1 and 5 and a
	// counter of 3 it gives 3.
	return GetCounter();
}

int32 UShipLogEntry::GetCurrentTierIndex() const
{
	return GetTierIndex(GetCounter());
}

bool UShipLogEntry::GetCurrentTierData(FShipLogEntryTier& OutTier) const
{
	return GetTierIndexData(GetCurrentTierIndex(), OutTier);
}

FText UShipLogEntry::GetCurrentDescription() const
{
	const int32 Counter = GetCounter();
	return Counter < 0 ? FText::GetEmpty() : GetDescription(Counter);
}

bool UShipLogEntry::GetCurrentTierKeyValue(FName Key, FText& OutKey, FText& OutValue) const
{
	const int32 Index = GetCurrentTierIndex();
	const FShipLogTextPair* Pair = Tiers.IsValidIndex(Index) ? Tiers[Index].LocalizedKeyValues.FindByPredicate([Key](const FShipLogTextPair& P) { return P.KeyName == Key; }) : nullptr;
	if (Pair == nullptr)
	{
		return false;
	}
	OutKey = Pair->Key;
	OutValue = Pair->Value;
	return true;
}

float UShipLogEntry::GetCurrentTierProgress() const
{
	const int32 Counter = GetCounter();
	const int32 Index = Counter < 0 ? INDEX_NONE : GetTierIndex(Counter);
	if (!Tiers.IsValidIndex(Index))
	{
		return 0.f;
	}
	// Tiers may be unsorted, so the scan lowers Next from the maximum to the smallest number above
	// the counter. With tiers 1, 5 and 10 and a counter of 7, Reached is 5 and Next 10, giving 2 /
	// 5 = 0.4. At 10 or more nothing lies above and the result is 1. The division only runs when
	// Reached <= Counter < Next, so the divisor is at least 1.
	const int32 Max = GetMaxTier();
	int32 Next = Max;
	for (const FShipLogEntryTier& Tier : Tiers)
	{
		if (Tier.Tier > Counter && Tier.Tier < Next)
		{
			Next = Tier.Tier;
		}
	}
	const int32 Reached = Tiers[Index].Tier;
	return Counter < Next ? static_cast<float>(Counter - Reached) / static_cast<float>(Next - Reached) : 1.f;
}

void UShipLogEntry::GetTotalTierProgress(int32& Count, int32& Required, int32 CountOverride) const
{
	// A missing record counts as 0 here, not -1. With tiers 1, 5 and 10, a count of 7 gives 7 of
	// 10 and a count of 12 gives 10 of 10; without tiers both outputs are 0.
	Count = CountOverride >= 0 ? CountOverride : FMath::Max(GetCounter(), 0);
	Required = GetMaxTier();
	for (const FShipLogEntryTier& Tier : Tiers)
	{
		if (Tier.Tier > Count && Tier.Tier < Required)
		{
			Required = Tier.Tier;
		}
	}
	Count = FMath::Min(Count, Required);
}

FText UShipLogEntry::GetDescription(int32 Value) const
{
	const int32 Index = GetTierIndex(Value);
	return Tiers.IsValidIndex(Index) ? Tiers[Index].Description : FText::GetEmpty();
}

bool UShipLogEntry::GetTier(int32 InTier, FShipLogEntryTier& OutTier) const
{
	const FShipLogEntryTier* Found = Tiers.FindByPredicate([InTier](const FShipLogEntryTier& Tier) { return Tier.Tier == InTier; });
	if (Found == nullptr)
	{
		return false;
	}
	OutTier = *Found;
	return true;
}

int32 UShipLogEntry::GetTierIndex(int32 InTier) const
{
	// With numbers 1, 10, 5 and InTier 7, Best goes to index 0, passes over the 10 and ends at
	// index 2. A value below every number leaves INDEX_NONE.
	int32 Best = INDEX_NONE;
	for (int32 Index = 0; Index < Tiers.Num(); ++Index)
	{
		// Strictly larger: the first of equal numbers stays.
		if (Tiers[Index].Tier <= InTier && (Best == INDEX_NONE || Tiers[Index].Tier > Tiers[Best].Tier))
		{
			Best = Index;
		}
	}
	return Best;
}

bool UShipLogEntry::GetTierData(int32 InTier, FShipLogEntryTier& OutTier) const
{
	return GetTierIndexData(GetTierIndex(InTier), OutTier);
}

bool UShipLogEntry::GetTierIndexData(int32 TierIndex, FShipLogEntryTier& OutTier) const
{
	if (!Tiers.IsValidIndex(TierIndex))
	{
		return false;
	}
	OutTier = Tiers[TierIndex];
	return true;
}

int32 UShipLogEntry::GetFirstTier() const
{
	// First in list order, not the smallest: tiers 5, 1 give 5.
	return Tiers.IsEmpty() ? -1 : Tiers[0].Tier;
}

int32 UShipLogEntry::GetMaxTier() const
{
	int32 Max = 0;
	for (const FShipLogEntryTier& Tier : Tiers)
	{
		Max = FMath::Max(Max, Tier.Tier);
	}
	return Max;
}
