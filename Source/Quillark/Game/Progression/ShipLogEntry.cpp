#include "Game/Progression/ShipLogEntry.h"

#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"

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

FText UShipLogEntry::GetCurrentDescription() const
{
	// Entries live under the game instance's ship log: its save game, whatever world is loaded.
	const UCorvainGameInstance* Owner = GetTypedOuter<UCorvainGameInstance>();
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(Owner != nullptr ? static_cast<const UObject*>(Owner) : this);
	const FPersistentThingStatistics* Thing = SaveGame != nullptr ? SaveGame->Stats.FindThingStats(Id) : nullptr;
	if (Thing == nullptr || Thing->Counter < 0)
	{
		return FText::GetEmpty();
	}
	const int32 Index = GetTierIndex(Thing->Counter);
	return Tiers.IsValidIndex(Index) ? Tiers[Index].Description : FText::GetEmpty();
}
