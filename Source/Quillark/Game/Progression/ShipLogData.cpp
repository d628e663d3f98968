#include "Game/Progression/ShipLogData.h"

#include "CorvainHelperLibrary.h"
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
