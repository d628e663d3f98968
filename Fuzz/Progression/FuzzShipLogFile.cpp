#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Game/Progression/ShipLogData.h"
#include "Game/Progression/ShipLogEntry.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

/*
 * Feeds arbitrary bytes to the ship log as the text of "LogEntries.json": parsed as the game
 * parses it, read into a fresh log, then every entry asked each query that needs no save game;
 * the text is also read as the game loads it, which must accept it exactly when the parsed tree
 * does and give the same entries, field by field (the game's load shares what it builds between
 * equal values; the tree's are each their own).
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

	bool SameText(const FText& A, const FText& B) { return A.IdenticalTo(B); }
	bool SamePath(const TSoftObjectPtr<UObject>& A, const TSoftObjectPtr<UObject>& B) { return A.ToString().Equals(B.ToString(), ESearchCase::CaseSensitive); }

	bool SameTier(const FShipLogEntryTier& A, const FShipLogEntryTier& B)
	{
		if (A.Tier != B.Tier || !SameText(A.Description, B.Description) || !SameText(A.AdditionalText, B.AdditionalText) || !SamePath(A.Voice, B.Voice)
			|| std::bit_cast<uint32>(A.Duration) != std::bit_cast<uint32>(B.Duration) || !SamePath(A.StaticMesh, B.StaticMesh) || !SamePath(A.Texture, B.Texture)
			|| !A.StringData.Equals(B.StringData, ESearchCase::CaseSensitive) || A.LocalizedKeyValues.Num() != B.LocalizedKeyValues.Num())
		{
			return false;
		}
		for (int32 Pair = 0; Pair < A.LocalizedKeyValues.Num(); ++Pair)
		{
			const FShipLogTextPair& PairA = A.LocalizedKeyValues[Pair];
			const FShipLogTextPair& PairB = B.LocalizedKeyValues[Pair];
			if (PairA.KeyName != PairB.KeyName || !SameText(PairA.Key, PairB.Key) || !SameText(PairA.Value, PairB.Value))
			{
				return false;
			}
		}
		return true;
	}

	bool SameEntry(const UShipLogEntry& A, const UShipLogEntry& B)
	{
		if (A.Id != B.Id || A.Group != B.Group || !SameText(A.Name, B.Name) || A.Index != B.Index || A.Duplicates.Num() != B.Duplicates.Num()
			|| A.Tiers.Num() != B.Tiers.Num())
		{
			return false;
		}
		for (const FName& Duplicate : A.Duplicates)
		{
			if (!B.Duplicates.Contains(Duplicate))
			{
				return false;
			}
		}
		for (int32 Tier = 0; Tier < A.Tiers.Num(); ++Tier)
		{
			if (!SameTier(A.Tiers[Tier], B.Tiers[Tier]))
			{
				return false;
			}
		}
		return true;
	}

	// The same keys in the same order, each reaching an entry that holds the same.
	bool SameLog(const UShipLogData& A, const UShipLogData& B)
	{
		if (A.Entries.Num() != B.Entries.Num())
		{
			return false;
		}
		auto Other = B.Entries.CreateConstIterator();
		for (const TPair<FName, UShipLogEntry*>& Pair : A.Entries)
		{
			if (Pair.Key != Other->Key || !SameEntry(*Pair.Value, *Other->Value))
			{
				return false;
			}
			++Other;
		}
		return true;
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
	// The game reads the text without the tree: it must accept the same texts and give the same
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
		if (!SameLog(*Log, *FromText))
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
