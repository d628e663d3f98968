#include "Game/Pickups/ItemDefinitions.h"

#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"

namespace
{
TMap<FName, TSharedPtr<FJsonObject>>& GetDefinitions()
{
	static TMap<FName, TSharedPtr<FJsonObject>> Definitions;
	return Definitions;
}

void ReadDefinitionsFile(const TCHAR* FileName)
{
	const TSharedPtr<FJsonObject> Root = UCorvainHelperLibrary::LoadJsonFile(FileName);
	if (!Root.IsValid())
	{
		return;
	}
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : Root->Values)
	{
		const TSharedPtr<FJsonObject>* Definition = nullptr;
		if (Entry.Value.IsValid() && Entry.Value->TryGetObject(Definition) && Definition)
		{
			GetDefinitions().Add(FName(*Entry.Key), *Definition);
		}
	}
}
}

void LoadItemDefinitions()
{
	GetDefinitions().Empty();
	ReadDefinitionsFile(TEXT("Artefacts.json"));
	ReadDefinitionsFile(TEXT("WeaponVariations.json"));
}

TSharedPtr<FJsonObject> FindItemDefinitionData(FName CodeName)
{
	const TSharedPtr<FJsonObject>* Found = GetDefinitions().Find(CodeName);
	return Found ? *Found : nullptr;
}

int32 GetNumItemDefinitions()
{
	return GetDefinitions().Num();
}
