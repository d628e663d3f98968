#include "FuzzInventoryWorld.h"
#include "Game/Components/Inventory.h"
#include "Serialization/MemoryReader.h"

#include <cstddef>
#include <cstdint>

/*
 * A player's inventory reading the buffer a level change carries over: counters, counts, the
 * skill layout, meta-modifier blobs and class paths, each count checked against its limit and
 * the bytes left. One world and one player are made once; the items an input made are removed
 * after it, so every input starts from an inventory without carried items.
 */
namespace
{
	UInventory* GInventory = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GInventory = MakeFuzzInventory(TEXT("FuzzInventoryCarryOver"));
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Bytes(Data, static_cast<int32>(Size));
	FMemoryReader Reader(Bytes);
	GInventory->SerializePersistentData(Reader);
	ClearFuzzInventoryItems(*GInventory);
	return 0;
}
