#include "GameFramework/CheatManager.h"

#include "GameFramework/PlayerController.h"

UCheatManager::UCheatManager() = default;

UCheatManager::UCheatManager(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

APlayerController* UCheatManager::GetPlayerController() const
{
	return Cast<APlayerController>(GetOuter());
}
