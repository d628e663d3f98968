#include "Engine/World.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "InventorySaveData.h"
#include "Serialization/MemoryReader.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

/*
 * The inventory's part of a suspended run as a save file holds it: the record read through its
 * reflected properties, as the save game reads it, then taken back by a player's inventory
 * (counters, pending unlocks, the items to recreate). One world and one player are made once;
 * the items an input made are removed after it.
 */
namespace
{
	UInventory* GInventory = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FuzzInventorySuspendRecord"));
	World->AddToRoot();
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	GInventory = Player != nullptr ? Player->Inventory : nullptr;
	if (GInventory == nullptr)
	{
		std::fprintf(stderr, "FuzzInventorySuspendRecord: no player inventory could be made\n");
		std::abort();
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Bytes(Data, static_cast<int32>(Size));
	FMemoryReader Reader(Bytes);
	Reader.SetIsSaveGame(true);
	FSerializedInventoryData Record;
	FSerializedInventoryData::StaticStruct()->SerializeItem(Reader, &Record, nullptr);
	if (!Reader.IsError())
	{
		GInventory->LoadSerializedInventoryData(Record);
	}
	for (AActor* Item : TArray<AActor*>(GInventory->GetItems()))
	{
		if (IsValid(Item))
		{
			Item->Destroy();
		}
	}
	GInventory->RemoveAllItems();
	return 0;
}
