#include "Game/Pickups/CollectibleManager.h"

#include "CorvainGameInstance.h"

UCollectibleManager* UCollectibleManager::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance ? Instance->GetCollectibleManager() : nullptr;
}
