/*
 * Registers the class of the instanced ScreenManager for worlds to use; that object only supplies
 * the class, and GetScreenManager returns the world's own manager.
 */
#include "ZRNScreenGameViewportClient.h"

#include "Engine/World.h"
#include "ZRNScreenManager.h"

UZRNScreenManager* UZRNScreenGameViewportClient::GetScreenManager() const
{
	return World != nullptr ? UZRNScreenManager::TryGetInstance(World) : nullptr;
}

void UZRNScreenGameViewportClient::PostInitProperties()
{
	Super::PostInitProperties();
	if (ScreenManager != nullptr)
	{
		UZRNScreenManager::SetManagerClass(ScreenManager->GetClass());
	}
}
