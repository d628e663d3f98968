#include "Dom/JsonObject.h"
#include "Game/Loot/LootTable.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The loot table as the game reads it: the text parsed as JSON, then its entries, biomes and
// groups taken from whatever shapes the members have.
extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	ProcessNewlyLoadedUObjects();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	const FString Text(Bytes.c_str());
	TSharedPtr<FJsonObject> Table;
	if (FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Table) && Table.IsValid())
	{
		TMap<FName, TSharedPtr<FLootTableEntry>> Entries;
		LootTable::Read(*Table, Entries);
	}
	return 0;
}
