// The inventory's sync with the save game.
#include "Game/Components/Inventory.h"

#include "CorvainSaveGame.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Pickups/ItemDefinitions.h"
#include "GameplayAbility.h"
#include "GameFramework/Controller.h"

void UInventory::SanitiseCounters(TArray<int32>& Counters, TFunctionRef<int32(EInventoryKeyType)> Maximum)
{
	Counters.SetNumZeroed(KeyTypeCount);
	for (int32 Index = 0; Index < Counters.Num(); ++Index)
	{
		const int32 Limit = Maximum(static_cast<EInventoryKeyType>(Index));
		Counters[Index] = FMath::Clamp(Counters[Index], 0, Limit > 0 ? Limit : MAX_int32);
	}
}

void UInventory::SyncFromSaveGame(AController* Controller, bool bForce)
{
	if ((bForce || !bLoaded) && Controller != nullptr)
	{
		if (!IsValid(Controller) || Controller->IsActorBeingDestroyed())
		{
			OnRep_SetSaveData();
			return;
		}
		if (Controller->IsLocalController())
		{
			bLoaded = true;
			if (const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
			{
				SaveDataHandOversSent = FMath::Min(SaveDataHandOversSent, MAX_int32 - 1) + 1;
				ServerInitFromSaveData(SaveGame->InventoryData);
			}
			return;
		}
	}
	OnRep_SetSaveData();
}

int32 UInventory::GetClientRecordMaximum(EInventoryKeyType KeyType)
{
	// A counter with a cap holds at most its cap; the currencies, which a run pays in tens and
	// hundreds, at most a million, far from the counters' range.
	constexpr int32 MaxRecordedCurrency = 1000000;
	const int32 Maximum = GetKeyTypeMaximum(KeyType);
	return Maximum > 0 && Maximum < MaxRecordedCurrency ? Maximum : MaxRecordedCurrency;
}

void UInventory::KeepDefinedRecordEntries(FInventorySaveData& Record) const
{
	const UCollectibleManager* Manager = UCollectibleManager::Get(this);
	const auto KeepNames = [](TArray<FName>& Names, TFunctionRef<bool(FName)> IsDefined) {
		TArray<FName> Kept;
		for (const FName Name : Names)
		{
			if (!Kept.Contains(Name) && IsDefined(Name))
			{
				Kept.Add(Name);
			}
		}
		Names = MoveTemp(Kept);
	};
	const auto IsItem = [Manager](FName Name) { return Manager != nullptr && Manager->FindCollectibleClass(Name) != nullptr; };
	const auto IsModifier = [](FName Name) { return FindMetaModifierDefinition(Name) != nullptr; };
	KeepNames(Record.UnlockedItems, IsItem);
	KeepNames(Record.NewItems, IsItem);
	KeepNames(Record.UnlockedMetaModifiers, IsModifier);
	KeepNames(Record.NewMetaModifiers, IsModifier);
	KeepNames(Record.UsedMetaModifiers, IsModifier);
	KeepNames(Record.FutureMetaModifiers, IsModifier);
	// Only classes already there: a name from a peer never loads anything.
	TArray<FInventoryGameplayAbility> Abilities;
	for (const FInventoryGameplayAbility& Entry : Record.GameplayAbilities)
	{
		const UClass* Class = Entry.AbilityName.IsNone() ? nullptr : UCorvainHelperLibrary::GetClassByName(Entry.AbilityName.ToString(), false);
		const bool bSeen = Abilities.ContainsByPredicate([&Entry](const FInventoryGameplayAbility& Kept) { return Kept.AbilityName == Entry.AbilityName; });
		if (Class != nullptr && Class->IsChildOf(UGameplayAbility::StaticClass()) && Entry.AbilityLevel >= 0 && !bSeen)
		{
			Abilities.Add(Entry);
		}
	}
	Record.GameplayAbilities = MoveTemp(Abilities);
}

void UInventory::ServerInitFromSaveData_Implementation(const FInventorySaveData& NewSaveData)
{
	const bool bFromClient = IsFromClient(TEXT("ServerInitFromSaveData"));
	if (bFromClient && bClientRecordTaken)
	{
		LogRefusedItemRequest(TEXT("ServerInitFromSaveData"), TEXT("a saved record"), TEXT("the client's record was taken at its join"));
		// Answered all the same: the owner goes on writing the host's copy back into its save.
		SaveDataHandOvers = FMath::Min(SaveDataHandOvers, MAX_int32 - 1) + 1;
		return;
	}
	const TArray<int32> Carried = Keys;
	SaveData = NewSaveData;
	// The record comes from a file, and a client's from the client: counters of any length or
	// sign become eight counters within their types' ranges, a client's within what the game
	// can pay into them, and of its names only what the game defines.
	SanitiseCounters(SaveData.Keys, [bFromClient](EInventoryKeyType KeyType) { return bFromClient ? GetClientRecordMaximum(KeyType) : GetKeyTypeMaximum(KeyType); });
	SanitiseCounters(SaveData.KeysBank, [bFromClient](EInventoryKeyType KeyType) { return bFromClient ? GetClientRecordMaximum(KeyType) : 0; });
	if (bFromClient)
	{
		KeepDefinedRecordEntries(SaveData);
		bClientRecordTaken = true;
	}
	const UCorvainPersistentDataComponent* Persistent = GetOwner() ? GetOwner()->FindComponentByClass<UCorvainPersistentDataComponent>() : nullptr;
	if (Persistent == nullptr || !Persistent->IsDataRestored())
	{
		Keys = SaveData.Keys;
		if (bFromClient)
		{
			// A client's record sets only the counters that outlast a run; the run's keys and
			// money stay the host's, so sending a record again never adds to them.
			for (int32 Index = 0; Index < KeyTypeCount && Index < Carried.Num(); ++Index)
			{
				Keys[Index] = IsSavedKeyType(static_cast<EInventoryKeyType>(Index)) ? Keys[Index] : Carried[Index];
			}
		}
	}
	Keys.SetNumZeroed(KeyTypeCount);
	OnRep_SetKeys();
	SaveDataHandOvers = FMath::Min(SaveDataHandOvers, MAX_int32 - 1) + 1;
	for (const FName& Name : DefaultUnlockedMetaModifiers)
	{
		if (!Name.IsNone())
		{
			SaveData.UnlockedMetaModifiers.AddUnique(Name);
		}
	}
	OnRep_SetSaveData();
}
