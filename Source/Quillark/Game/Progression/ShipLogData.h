#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ShipLogData.generated.h"

class UShipLogEntry;

// The ship's log entries, read once from "LogEntries.json": an object whose "Entries" array
// holds {"Name", "Id", "Group"} records; several names may share one entry id.
UCLASS(BlueprintType)
class QUILLARK_API UShipLogData : public UObject
{
	GENERATED_BODY()

public:
	void LoadLogEntries();

	bool AreLogEntriesLoaded() const { return bLoaded; }

	// The entries of the groups (all for none) whose thing record has reached Count (any for a
	// negative Count; nothing without a save game then), each id once with bNoDuplicates, by index.
	void GetGroupEntries(const UObject* WorldContextObject, const TArray<FName>& GroupNames, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries) const;

	UPROPERTY(BlueprintReadOnly)
	TMap<FName, UShipLogEntry*> Entries;

private:
	bool bLoaded = false;
};
