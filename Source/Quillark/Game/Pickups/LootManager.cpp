/*
 * Finds the loot manager through the game instance; without one, callers get null.
 */
#include "Game/Pickups/LootManager.h"

#include "CorvainGameInstance.h"

ULootManager* ULootManager::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance ? Instance->GetLootManager() : nullptr;
}
