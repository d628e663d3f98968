#include "Dom/JsonObject.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The weapon variations file as the game reads it: the text parsed as JSON (a failed parse is a
// file that does not read), read into both tables whatever shapes its members have, then every
// stage looked up for a player weapon class.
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
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root);
	APlayerWeapon::InitializeTemplateSpawnArgsFromObject(Root.Get(), TEXT("WeaponVariations.json"));
	for (const APlayerWeapon::FProgressTemplateSpawnArgs& Stage : APlayerWeapon::TemplateSpawnArgs)
	{
		APlayerWeapon::GetTemplateSpawnArgs(APlayerWeapon::StaticClass(), Stage.Progress);
	}
	return 0;
}
