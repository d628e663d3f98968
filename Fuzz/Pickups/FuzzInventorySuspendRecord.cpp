#include "FuzzInventoryWorld.h"
#include "Game/Components/Inventory.h"
#include "InventorySaveData.h"
#include "Serialization/MemoryReader.h"

#include <cstddef>
#include <cstdint>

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
	GInventory = MakeFuzzInventory(TEXT("FuzzInventorySuspendRecord"));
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
	ClearFuzzInventoryItems(*GInventory);
	return 0;
}
