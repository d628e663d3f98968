#include "Game/Arcade/TimelessTowerManager.h"

#include "CorvainGameplayStatics.h"

void UTimelessTowerManager::Initialize()
{
	bInitialized = true;
}

int32 UTimelessTowerManager::GetPhase() const
{
	return UCorvainGameplayStatics::GetTimelessTowerPhase(this);
}
