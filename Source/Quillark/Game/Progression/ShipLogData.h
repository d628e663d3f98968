#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ShipLogData.generated.h"

class FJsonObject;
class UShipLogEntry;

/*
 * The ship's log entries, read once from "RawData/LogEntries.json": an object whose "Entries"
 * object has one member per entry, keyed by its id ("BP_" keys name a Blueprint and get its
 * class suffix "_C"). An entry's own keys are "Group", "Name", "Index" and "Dups"; the keys of
 * tier N (1 to 99) are "Tier"N (which declares it), "Desc"N, "AdditionalText"N, "Voice"N,
 * "Duration"N, "StringData"N, "StaticMesh"N, "Texture"N and "LocalizedKeyValues"N. The first
 * entry under an id wins, also over an earlier entry's duplicate; an entry is reached under its
 * id and each duplicate it was first to claim.
 */
UCLASS(BlueprintType)
class QUILLARK_API UShipLogData : public UObject
{
	GENERATED_BODY()

public:
	// Reads the file the first time only, even when it is missing, too large or broken.
	void LoadLogEntries();
	// Adds the entries of a parsed log file's root.
	void ReadLogEntries(const FJsonObject& Root);
	// Adds the entries of a log file's text, as ReadLogEntries of its parsed root would; false,
	// adding none, when the text is not a JSON object.
	bool ReadLogText(const FString& Text);

	bool AreLogEntriesLoaded() const { return bLoaded; }

	UFUNCTION(BlueprintPure, Category = "ShipLog")
	UShipLogEntry* FindEntry(const FName& Name) const;

	// The entries of GroupName (every group for None) whose thing counter reached Count (any for
	// a negative Count; nothing without a save game then), each id once with bNoDuplicates, by
	// index.
	void GetGroupEntries(FName GroupName, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries) const;
	// The same for several groups (every group for none).
	void GetMultipleGroupEntries(const TArray<FName>& GroupNames, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries) const;

	UPROPERTY(BlueprintReadOnly, Category = "ShipLog")
	TMap<FName, UShipLogEntry*> Entries;

	// A log file larger than this is not read.
	static constexpr int64 MaxLogFileSize = 8 * 1024 * 1024;

private:
	bool bLoaded = false;
};
