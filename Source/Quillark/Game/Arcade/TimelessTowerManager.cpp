#include "Game/Arcade/TimelessTowerManager.h"

void UTimelessTowerManager::Initialize()
{
	bInitialized = true;
}
