// The master overseer's template cards and biome difficulty.
#include "MasterOverseer.h"

namespace MasterOverseerCardsImpl
{
	// The active biome's record, added when missing; null without a live master overseer.
	FBiomeData* ActiveBiome(const UObject* Context)
	{
		// The pointer leads into the overseer's own record, so edits made through it are kept.
		// Callers fetch it anew on each call and test it for null.
		UMasterOverseer* Overseer = UMasterOverseer::GetLive(Context);
		return Overseer != nullptr ? &Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(Context)) : nullptr;
	}
}

// Adds to the allowed deck instead of replacing it, and leaves the used deck alone.
bool UMasterOverseer::DefineAllowedTemplateCards(const UObject* Context, const TArray<int32>& Cards)
{
	if (FBiomeData* Biome = MasterOverseerCardsImpl::ActiveBiome(Context))
	{
		Biome->AllowedTemplateCardDeck.Append(Cards);
	}
	return false;
}

// A card is handed out once until it is freed. With 3 and 5 allowed and 3 used, asking for 3 or 7
// fails, while 5 succeeds and becomes used.
bool UMasterOverseer::UseTemplateCard(const UObject* Context, int32 CardNumber)
{
	FBiomeData* Biome = MasterOverseerCardsImpl::ActiveBiome(Context);
	if (Biome == nullptr || Biome->UsedTemplateCardDeck.Contains(CardNumber) || !Biome->AllowedTemplateCardDeck.Contains(CardNumber))
	{
		return false;
	}
	Biome->UsedTemplateCardDeck.Add(CardNumber);
	return true;
}

bool UMasterOverseer::HasTemplateCardBeenUsed(const UObject* Context, int32 CardNumber)
{
	const FBiomeData* Biome = MasterOverseerCardsImpl::ActiveBiome(Context);
	return Biome != nullptr && Biome->UsedTemplateCardDeck.Contains(CardNumber);
}

bool UMasterOverseer::FreeTemplateCards(const UObject* Context, const TArray<int32>& CardsToFree)
{
	FBiomeData* Biome = MasterOverseerCardsImpl::ActiveBiome(Context);
	bool bFreed = false;
	for (const int32 Card : CardsToFree)
	{
		// The or-assignment keeps an earlier success when a later card was not in use. The allowed
		// deck is untouched, so a freed card can be used again.
		bFreed |= Biome != nullptr && Biome->UsedTemplateCardDeck.Remove(Card) > 0;
	}
	return bFreed;
}

TArray<int32> UMasterOverseer::GetUnusedTemplateCards(const UObject* Context)
{
	TArray<int32> Unused;
	if (const FBiomeData* Biome = MasterOverseerCardsImpl::ActiveBiome(Context))
	{
		for (const int32 Card : Biome->AllowedTemplateCardDeck)
		{
			if (!Biome->UsedTemplateCardDeck.Contains(Card))
			{
				Unused.Add(Card);
			}
		}
	}
	return Unused;
}

// Reading goes through the adding lookup, so asking about an unrecorded biome creates its record.
// A result of 0 can also mean there is no live overseer.
int32 UMasterOverseer::GetBiomeDifficultySetting(const UObject* Context, EBiome Biome)
{
	UMasterOverseer* Overseer = GetLive(Context);
	return Overseer != nullptr ? Overseer->GetBiomeData(Biome).BiomeDifficulty : 0;
}

void UMasterOverseer::SetBiomeDifficultySetting(const UObject* Context, EBiome Biome, int32 DifficultySetting)
{
	if (UMasterOverseer* Overseer = GetLive(Context))
	{
		Overseer->GetBiomeData(Biome).BiomeDifficulty = DifficultySetting;
	}
}
