#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Game/Progression/ShipLogData.h"
#include "Game/Progression/ShipLogEntry.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <string>

/*
 * Feeds arbitrary bytes to the ship log as the text of "LogEntries.json": parsed as the game
 * parses it, read into a fresh log, then every entry asked each query that needs no save game;
 * the text is also read as the game loads it, which must accept it exactly when the parsed tree
 * does and find as many entries.
 * The log is collected every 64 inputs, so entries do not pile up.
 */
namespace
{
	void AskEveryQuery(const UShipLogEntry& Entry)
	{
		FShipLogEntryTier Tier;
		for (const int32 Value : {-1, 0, 1, 5, 99, MAX_int32})
		{
			Entry.GetTierData(Value, Tier);
			Entry.GetTier(Value, Tier);
			Entry.GetTierIndexData(Value, Tier);
			Entry.GetDescription(Value);
			int32 Count = 0;
			int32 Required = 0;
			Entry.GetTotalTierProgress(Count, Required, Value);
		}
		Entry.GetCurrentTierProgress();
		Entry.GetCurrentDescription();
		Entry.GetFirstTier();
		Entry.GetMaxTier();
	}
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static int32 Runs = 0;
	if (Size > 65536)
	{
		return 0;
	}
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	const FString Text(UTF8_TO_TCHAR(Bytes.c_str()));
	TSharedPtr<FJsonObject> Root;
	const bool bParsed = FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) && Root.IsValid();
	// The game reads the text without the tree: it must accept the same texts and find as many
	// entries.
	UShipLogData* FromText = NewObject<UShipLogData>(GetTransientPackage());
	if (FromText->ReadLogText(Text) != bParsed)
	{
		__builtin_trap();
	}
	if (bParsed)
	{
		UShipLogData* Log = NewObject<UShipLogData>(GetTransientPackage());
		Log->ReadLogEntries(*Root);
		if (Log->Entries.Num() != FromText->Entries.Num())
		{
			__builtin_trap();
		}
		for (const TPair<FName, UShipLogEntry*>& Pair : Log->Entries)
		{
			AskEveryQuery(*Pair.Value);
		}
		TArray<UShipLogEntry*> Found;
		Log->GetMultipleGroupEntries({}, -1, true, Found);
		Log->MarkAsGarbage();
	}
	FromText->MarkAsGarbage();
	if (++Runs % 64 == 0)
	{
		CollectGarbage(RF_NoFlags);
	}
	return 0;
}
