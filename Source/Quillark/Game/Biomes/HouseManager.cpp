#include "Game/Biomes/HouseManager.h"

#include "CorvainGameState.h"

UHouseManager* UHouseManager::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	UHouseManager* Manager = GameState != nullptr ? GameState->GetHouseManager() : nullptr;
	return IsValid(Manager) ? Manager : nullptr;
}
