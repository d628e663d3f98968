/*
 * Starts the plain relay instance, then builds the collectible and loot managers by hand, both
 * owned by the instance.
 */
#include "HostileLootGameInstance.h"

#include "Dom/JsonObject.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "Game/Loot/LootManager.h"
#include "HostileLootCollectibleManager.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

void UHostileLootGameInstance::Init()
{
	URelayTestGameInstance::Init();
	UHostileLootCollectibleManager* Collectibles = NewObject<UHostileLootCollectibleManager>(this);
	Collectibles->EnsureCollectiblesLoaded();
	// Reflection drops the A of the C++ name, so the key is ArenaCoinCollectible, the very name
	// the table's entry below uses.
	Collectibles->Register(AArenaCoinCollectible::StaticClass());
	CollectibleManager = Collectibles;
	LootManager = NewObject<ULootManager>(this);
	TSharedPtr<FJsonObject> Table;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({"entries": {"ArenaCoinCollectible":
		{"biomes": {"Default": {"groups": {"Enemy": {"min_count": 1, "max_count": 3, "weight": 1}}}}}}})")), Table);
	LootManager->LoadLootTableFrom(Table);
	LootManager->EnsureInitialized();
}
