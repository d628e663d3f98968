/*
 * Holds the dialogue sequences in one process-wide map, filled by LoadSayData and read by
 * FindSaySequence. A lookup never loads, so before the first load it finds nothing. The returned
 * pointer leads into the map, so a forced reload invalidates it.
 */
#include "Game/Player/SayData.h"

#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"

namespace
{
struct FSayData
{
	TMap<FName, TArray<TSharedPtr<FJsonValue>>> Sequences;
	bool bLoaded = false;
};

FSayData& GetSayData()
{
	static FSayData Data;
	return Data;
}
}

void LoadSayData(bool bForce)
{
	FSayData& Data = GetSayData();
	if (Data.bLoaded && !bForce)
	{
		return;
	}
	Data.Sequences.Empty();
	// Set before reading, so a missing or malformed file is not retried without bForce.
	Data.bLoaded = true;

	const TSharedPtr<FJsonObject> Root = UCorvainHelperLibrary::LoadJsonFile(TEXT("Say.json"));
	const TSharedPtr<FJsonObject>* Sequences = nullptr;
	if (!Root.IsValid() || !Root->TryGetObjectField(TEXT("sequences"), Sequences) || !Sequences)
	{
		return;
	}
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Sequence : (*Sequences)->Values)
	{
		const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
		if (Sequence.Value.IsValid() && Sequence.Value->TryGetArray(Entries) && Entries)
		{
			Data.Sequences.Add(FName(*Sequence.Key), *Entries);
		}
	}
}

const TArray<TSharedPtr<FJsonValue>>* FindSaySequence(FName SequenceName)
{
	return GetSayData().Sequences.Find(SequenceName);
}
