#include "Game/Progression/ShipLogData.h"

#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Dom/JsonObject.h"
#include "Game/Progression/ShipLogEntry.h"

void UShipLogData::LoadLogEntries()
{
	if (bLoaded)
	{
		return;
	}
	bLoaded = true;

	const TSharedPtr<FJsonObject> Root = UCorvainHelperLibrary::LoadJsonFile(TEXT("LogEntries.json"));
	const TArray<TSharedPtr<FJsonValue>>* Records = nullptr;
	if (!Root.IsValid() || !Root->TryGetArrayField(TEXT("Entries"), Records) || !Records)
	{
		return;
	}
	for (int32 Index = 0; Index < Records->Num(); ++Index)
	{
		const TSharedPtr<FJsonObject>* Record = nullptr;
		FString Name;
		if (!(*Records)[Index].IsValid() || !(*Records)[Index]->TryGetObject(Record) || !Record
			|| !(*Record)->TryGetStringField(TEXT("Name"), Name) || Name.IsEmpty())
		{
			continue;
		}
		UShipLogEntry* Entry = NewObject<UShipLogEntry>(this);
		Entry->Id = FName(*(*Record)->GetStringField(TEXT("Id")));
		Entry->Group = FName(*(*Record)->GetStringField(TEXT("Group")));
		Entry->Index = Index;
		Entries.Add(FName(*Name), Entry);
	}
}

void UShipLogData::GetGroupEntries(const UObject* WorldContextObject, const TArray<FName>& GroupNames, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries) const
{
	OutEntries.Reset();
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	if (Count >= 0 && SaveGame == nullptr)
	{
		return;
	}
	TSet<FName> TakenIds;
	for (const TPair<FName, UShipLogEntry*>& Pair : Entries)
	{
		UShipLogEntry* Entry = Pair.Value;
		if (Entry == nullptr || (!GroupNames.IsEmpty() && !GroupNames.Contains(Entry->Group)))
		{
			continue;
		}
		if (Count >= 0)
		{
			const FPersistentThingStatistics* Record = SaveGame->Stats.FindThingStats(Entry->Id);
			if (Record == nullptr || Record->Counter < Count)
			{
				continue;
			}
		}
		if (bNoDuplicates && TakenIds.Contains(Entry->Id))
		{
			continue;
		}
		TakenIds.Add(Entry->Id);
		OutEntries.Add(Entry);
	}
	OutEntries.StableSort([](const UShipLogEntry& A, const UShipLogEntry& B) { return A.Index < B.Index; });
}
