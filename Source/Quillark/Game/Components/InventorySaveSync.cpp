#include "Game/Components/Inventory.h"

#include "CorvainSaveGame.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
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

void UInventory::ServerInitFromSaveData_Implementation(const FInventorySaveData& NewSaveData)
{
	const bool bFromClient = IsFromClient(TEXT("ServerInitFromSaveData"));
	const TArray<int32> Carried = Keys;
	SaveData = NewSaveData;
	// The record comes from a file, and a client's from the client: counters of any length or
	// sign become eight counters within their types' ranges.
	SanitiseCounters(SaveData.Keys, &UInventory::GetKeyTypeMaximum);
	SanitiseCounters(SaveData.KeysBank, [](EInventoryKeyType) { return 0; });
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
