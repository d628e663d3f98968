#include "Game/Player/PlayerAssetManager.h"

void UPlayerAssetManager::Initialize()
{
	bInitialized = true;
}

void UPlayerAssetManager::OnStart()
{
}

void UPlayerAssetManager::Tick()
{
}
