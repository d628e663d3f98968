#include "Game/Social/ActivitiesManager.h"

#include "CorvainGameInstance.h"

void UActivitiesManager::Initialize()
{
	bInitialized = true;
}

void UActivitiesManager::Update(float DeltaTime)
{
}

void UActivitiesManager::AchievementUnlocked(const UObject* WorldContextObject, FName TrophyID)
{
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	UActivitiesManager* Manager = GameInstance != nullptr ? GameInstance->GetActivitiesManager() : nullptr;
	if (IsValid(Manager))
	{
		Manager->UnlockedAchievements.Add(TrophyID);
	}
}
