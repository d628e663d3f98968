// The cheat manager's tower commands.
#include "Game/Debug/CorvainCheatManager.h"

#include "CorvainGameInstance.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "GameFramework/PlayerController.h"

namespace
{
UTimelessTowerManager* GetTowerManager(const UObject* WorldContextObject)
{
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	return GameInstance != nullptr ? GameInstance->GetTimelessTowerManager() : nullptr;
}
}

void UCorvainCheatManager::BeginTimelessTower()
{
	if (UTimelessTowerManager* Tower = GetTowerManager(GetPlayerController()))
	{
		Tower->BeginManager();
	}
}

void UCorvainCheatManager::EndTimelessTower()
{
	if (UTimelessTowerManager* Tower = GetTowerManager(GetPlayerController()))
	{
		Tower->EndManager();
	}
}
