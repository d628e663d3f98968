// The HUD event hub's data bank relays.
#include "Game/Player/PlayerHUDInfo.h"

#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/GameInstance.h"
#include "Game/Pickups/ArtefactCollectible.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Pickups/WeaponCollectible.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Progression/ShipLogEntry.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Kismet/GameplayStatics.h"

namespace PlayerHUDInfoDatabank
{
	// The names from here to Weapons are compared with an entry's Group. BlueprintEntry is an
	// entry name and FinishMural is an achievement name.
	const FName AudioLogs(TEXT("AudioLogs"));
	const FName Cipherarchives(TEXT("Cipherarchives"));
	const FName Enemies(TEXT("Enemies"));
	const FName Murals(TEXT("Murals"));
	const FName ShipLog(TEXT("ShipLog"));
	const FName Weapons(TEXT("Weapons"));
	const FName BlueprintEntry(TEXT("BP_Col_Blueprint_C"));
	const FName FinishMural(TEXT("FinishMural"));
	// The statistic name of a weapon's kills is this prefix and the weapon's entry name.
	constexpr int32 WeaponKillPrefixLength = 15; // "killsperweapon_"

	// The flags whose first setting adds a ship-log entry.
	const TSet<FName>& GetStoryFlags()
	{
		// The set is built by the lambda on the first call and kept for the life of the program,
		// so later calls cost one hash lookup and the returned reference stays valid.
		static const TSet<FName> Flags = [] {
			TSet<FName> Result;
			for (const TCHAR* Name : {TEXT("PistolIntro"), TEXT("FirstDeathMedia"), TEXT("MistIntroduced"), TEXT("UnlockedCrimsonDesert"), TEXT("HookshotIntro"),
					 TEXT("UnlockedCitadel"), TEXT("SentinelIntroduced"), TEXT("CI_BridgeActivated"), TEXT("JudgeBossIntro"), TEXT("ActComplete01"),
					 TEXT("ActComplete02"), TEXT("MushroomCinematic"), TEXT("SW_BossDoorOpened"), TEXT("SW_Complete"), TEXT("GravitySuitIntro"), TEXT("IC_Complete"),
					 TEXT("UR_BossDoorOpened"), TEXT("MultiplayerStarted"), TEXT("HospitalComplete01"), TEXT("HospitalComplete04"), TEXT("TTBossKilledP1"),
					 TEXT("TTBossKilledP2"), TEXT("TTBossKilledP3")})
			{
				Result.Add(FName(Name));
			}
			return Result;
		}();
		return Flags;
	}

	// The mural sets, each a run of numbered names, and which set each name belongs to.
	struct FMuralSets
	{
		// SetOfName holds indices into Sets, so a set's position must not change once its names
		// are mapped.
		TArray<TArray<FName>> Sets;
		TMap<FName, int32> SetOfName;
	};

	const FMuralSets& GetMuralSets()
	{
		// Built once, on first use. With bTwoDigits the number is padded, so the first range gives
		// KZWMural_AF_01 to KZWMural_AF_04, while the third gives CI_Mural_1 to CI_Mural_5. Both
		// ends of a range are included, so 0 to 4 makes five names.
		static const FMuralSets Murals = [] {
			struct FRange
			{
				const TCHAR* Prefix;
				int32 First;
				int32 Last;
				bool bTwoDigits;
			};
			const FRange Ranges[] = {{TEXT("KZWMural_AF_"), 1, 4, true}, {TEXT("KZWMural_CD_"), 1, 5, true}, {TEXT("CI_Mural_"), 1, 5, false},
				{TEXT("KZWMural_SW_"), 0, 4, true}, {TEXT("KZWMural_IC_"), 1, 5, true}, {TEXT("KZWMural_UR_"), 0, 4, true}};
			FMuralSets Result;
			for (const FRange& Range : Ranges)
			{
				// The reference into Sets holds only until the next set is added, which is why it
				// is taken afresh for each range.
				TArray<FName>& Set = Result.Sets.AddDefaulted_GetRef();
				for (int32 Number = Range.First; Number <= Range.Last; ++Number)
				{
					Set.Add(FName(Range.bTwoDigits ? FString::Printf(TEXT("%s%02d"), Range.Prefix, Number) : FString::Printf(TEXT("%s%d"), Range.Prefix, Number)));
					// The set was already appended, so its index is Num() - 1: 0 for the first
					// range, 5 for the last.
					Result.SetOfName.Add(Set.Last(), Result.Sets.Num() - 1);
				}
			}
			return Result;
		}();
		return Murals;
	}

	// A negative result stands for "nothing recorded" throughout the data bank code, and a missing
	// save game gives the same answer, so callers need no null check of their own.
	int32 GetRecordedCount(const UCorvainSaveGame* SaveGame, FName Name)
	{
		return SaveGame != nullptr ? SaveGame->GetThingStatsCount(Name) : -1;
	}

	// The index of the highest threshold the player's count reaches; -1 when none.
	int32 GetReachedLevel(const UCorvainSaveGame* SaveGame, const UShipLogEntry& Entry)
	{
		// Tiers need not be sorted, since the loop compares thresholds and not positions. With
		// thresholds 1, 5 and 10 and a count of 7 the result is 1. Of two equal thresholds the
		// later index wins.
		const int32 Count = GetRecordedCount(SaveGame, Entry.Id);
		int32 Level = -1;
		for (int32 Index = 0; Index < Entry.Tiers.Num(); ++Index)
		{
			if (Count >= Entry.Tiers[Index].Tier && (Level < 0 || Entry.Tiers[Index].Tier >= Entry.Tiers[Level].Tier))
			{
				Level = Index;
			}
		}
		return Level;
	}

	// A missing social or challenge manager counts as challenge mode being off.
	bool IsChallengeModeActive(const UObject* WorldContextObject)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
		const USocialChallengeManager* Challenges = Social != nullptr ? Social->GetChallengeManager() : nullptr;
		return Challenges != nullptr && Challenges->IsChallengeModeActive();
	}
}

using namespace PlayerHUDInfoDatabank;

// Listeners hear of each change, with false when the save game is not valid. Only a flag that is
// now true, outside challenge mode, can go on to the ship log.
void UPlayerHUDInfo::GameplayFlagChanged(UCorvainSaveGame* SaveGame, FName Flag)
{
	const bool bValue = IsValid(SaveGame) && SaveGame->GetFlag(Flag);
	OnGameplayFlagChanged.Broadcast(Flag, bValue);
	if (!bValue || IsChallengeModeActive(this))
	{
		return;
	}
	if (GetStoryFlags().Contains(Flag))
	{
		OnShipLogEntryAdded.Broadcast(FText::GetEmpty());
	}
}

// The discovery event goes out first and unconditionally, so its listeners can receive an invalid
// item. The rest looks for a data bank entry in three steps: under the item's persistent name,
// then the shared blueprint entry for data cubes, then the artefact's own name.
void UPlayerHUDInfo::ItemDiscovered(UObject* Item, bool bStatsDiscovered)
{
	OnItemDiscovered.Broadcast(Item);
	if (!bStatsDiscovered || !IsValid(Item))
	{
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	const FName PersistentName = UCorvainGameplayStatics::GetPersistentNameOrClassName(Item);
	UShipLogEntry* Entry = UCorvainGameplayStatics::GetShipLogEntry(this, PersistentName);
	if (Entry != nullptr)
	{
		// An entry that has not reached its lowest threshold is not announced.
		if (GetReachedLevel(SaveGame, *Entry) < 0)
		{
			return;
		}
	}
	else if (PersistentName.ToString().StartsWith(TEXT("Datacube_"), ESearchCase::IgnoreCase))
	{
		// All data cubes share one entry, which is announced once: a recorded count of 0 or more
		// means an earlier cube already did it.
		Entry = UCorvainGameplayStatics::GetShipLogEntry(this, BlueprintEntry);
		if (Entry == nullptr || SaveGame == nullptr || GetRecordedCount(SaveGame, BlueprintEntry) >= 0)
		{
			return;
		}
		// The flag and the count of 1 are stored before the broadcast, so listeners find the save
		// game updated and the next cube stops at the check above.
		SaveGame->SetFlag(BlueprintEntry);
		FUpdateThingStatsParams Params;
		Params.ThingName = BlueprintEntry;
		Params.ThingType = EPersistentThingType::Item;
		SaveGame->UpdateThingStats(this, Params, 1, ESavePriority::Low);
	}
	else if (const AArtefactCollectible* Artefact = Cast<AArtefactCollectible>(Item))
	{
		Entry = UCorvainGameplayStatics::GetShipLogEntry(this, Artefact->ArtefactName);
		if (Entry == nullptr || GetReachedLevel(SaveGame, *Entry) < 0)
		{
			return;
		}
	}
	// An item that matched none of the three steps arrives here with a null entry and is dropped.
	if (IsValid(Entry))
	{
		OnDataBankEntryAdded.Broadcast(Entry);
	}
}

// Announces a count that crossed a threshold. A tier is crossed when it lies above the old value
// and at or below the new one: going from 9 to 10 crosses a tier of 10, going from 10 to 11 does
// not.
void UPlayerHUDInfo::ThingStatsChanged(const FUpdateThingStatsParams& ThingParams, int32 ValueBefore, int32 ValueAfter)
{
	if (UGameplayStatics::GetGameInstance(this) == nullptr)
	{
		return;
	}
	const UShipLogEntry* Entry = UCorvainGameplayStatics::GetShipLogEntry(this, ThingParams.ThingName);
	if (Entry == nullptr)
	{
		if (ThingParams.ThingType != EPersistentThingType::WeaponKill)
		{
			return;
		}
		// Cutting the prefix leaves the weapon's entry name, so "killsperweapon_X" looks up "X".
		const FName WeaponName(ThingParams.ThingName.ToString().RightChop(WeaponKillPrefixLength));
		const UShipLogEntry* WeaponEntry = UCorvainGameplayStatics::GetShipLogEntry(this, WeaponName);
		// A missing entry gives an empty array and no passes. Each crossed tier sends its own
		// update, so a jump over two tiers sends two.
		for (const FShipLogEntryTier& Tier : WeaponEntry != nullptr ? WeaponEntry->Tiers : TArray<FShipLogEntryTier>())
		{
			if (ValueBefore < Tier.Tier && Tier.Tier <= ValueAfter)
			{
				OnDataBankEntryUpdated.Broadcast(WeaponEntry->Name);
			}
		}
		return;
	}
	if (Entry->Tiers.Num() == 0)
	{
		return;
	}
	int32 ThresholdIndex = INDEX_NONE;
	if (Entry->Group == Cipherarchives && ValueBefore == 0)
	{
		// A first cipherarchive counts as its first tier whatever the threshold says.
		ThresholdIndex = 0;
	}
	else
	{
		// This takes the first crossed tier in array order. A jump from 0 to 10 over tiers 1, 5
		// and 10 gives index 0 and is announced once, as a first entry.
		ThresholdIndex = Entry->Tiers.IndexOfByPredicate([&](const FShipLogEntryTier& Tier) { return ValueBefore < Tier.Tier && Tier.Tier <= ValueAfter; });
	}
	if (ThresholdIndex == INDEX_NONE || (Entry->Group == AudioLogs && ValueBefore > 0))
	{
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (IsValid(SaveGame))
	{
		// The entry is marked as updated before the broadcast, so listeners that read the mark see
		// it set.
		SaveGame->Stats.SetThingStatsUpdatedFlag(Entry->Id, true);
	}
	NotifyDataBankEntry(Entry->Id, ThresholdIndex == 0);
}

// The entry's group decides which event goes out. Ship-log and mural entries stay silent here, and
// enemies get an update even at their first tier.
void UPlayerHUDInfo::NotifyDataBankEntry(FName Name, bool bFirst)
{
	UShipLogEntry* Entry = UCorvainGameplayStatics::GetShipLogEntry(this, Name);
	if (Entry == nullptr || Entry->Group == ShipLog || Entry->Group == Murals)
	{
		return;
	}
	if (Entry->Group == AudioLogs)
	{
		OnDataBankEntryAdded.Broadcast(Entry);
	}
	else if (Entry->Group == Weapons)
	{
		const UCollectibleManager* Collectibles = UCollectibleManager::Get(this);
		const UClass* Class = Collectibles != nullptr ? Collectibles->FindCollectibleClass(Name) : nullptr;
		// A weapon whose class is a weapon collectible sends nothing from here; one with no class
		// found, or another class, sends an update.
		if (Class == nullptr || !Class->IsChildOf(AWeaponCollectible::StaticClass()))
		{
			OnDataBankEntryUpdated.Broadcast(Entry->Name);
		}
	}
	else if (Entry->Group == Cipherarchives)
	{
		// The set check runs first, so a completed set is announced before the entry that
		// completed it.
		CheckMuralSetComplete(Name);
		OnDataBankEntryAdded.Broadcast(Entry);
	}
	else if (bFirst && Entry->Group != Enemies)
	{
		OnDataBankEntryAdded.Broadcast(Entry);
	}
	else
	{
		OnDataBankEntryUpdated.Broadcast(Entry->Name);
	}
}

void UPlayerHUDInfo::CheckMuralSetComplete(FName Name)
{
	const FMuralSets& Murals = GetMuralSets();
	const int32* SetIndex = Murals.SetOfName.Find(Name);
	if (SetIndex == nullptr)
	{
		return;
	}
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// One member without a record ends the check. A missing save game makes each member count as
	// unrecorded.
	if (Murals.Sets[*SetIndex].ContainsByPredicate([SaveGame](FName Member) { return GetRecordedCount(SaveGame, Member) < 0; }))
	{
		return;
	}
	// Kept as it works: completing the set's last member again announces the set again.
	OnCipherarchiveSetComplete.Broadcast();
	// Any one finished set is enough, and the achievement goes out at most once while the flag
	// holds. Without a player character the flag stays clear, so a later completion can still send
	// it.
	if (!bMuralSetAchievementSent && GetTargetPlayerCharacter() != nullptr)
	{
		bMuralSetAchievementSent = true;
		UActivitiesManager::AchievementUnlocked(this, FinishMural);
	}
}
