#include "Game/Social/ActivitiesManager.h"

void UActivitiesManager::Initialize()
{
	bInitialized = true;
}

void UActivitiesManager::Update(float DeltaTime)
{
}
