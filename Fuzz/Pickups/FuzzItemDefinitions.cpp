#include "Dom/JsonObject.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The item definitions as the game reads them: the text parsed as JSON, then read as the
// artefacts' file and as the weapon variations' file, whatever shapes its members have, and a
// few lookups over what was admitted.
extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	ProcessNewlyLoadedUObjects();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	const FString Text(Bytes.c_str());
	TSharedPtr<FJsonObject> Root;
	if (FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) && Root.IsValid())
	{
		LoadItemDefinitionsFromObjects(Root.Get(), Root.Get());
		TArray<FMetaModifierDefinitionPtr> Curses;
		GetMetaModifierDefinitionsOfType(EMetaModifierType::Curse, Curses);
		for (const FMetaModifierDefinitionPtr& Curse : Curses)
		{
			Curse->GetSpawnArgColor(Curse->CodeName, FLinearColor::White);
			FindMetaModifierDefinitionByKeys(Curse->Type, Curse->Part1, Curse->Part2, NAME_None, NAME_None);
		}
	}
	return 0;
}
