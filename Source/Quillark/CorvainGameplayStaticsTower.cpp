#include "CorvainGameplayStatics.h"

#include "CorvainGameInstance.h"
#include "Engine/World.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"

bool UCorvainGameplayStatics::IsTimelessTowerMode(const UObject* WorldContextObject)
{
	const UBiomeManager* BiomeManager = IsValid(WorldContextObject) ? UBiomeManager::Get(WorldContextObject) : nullptr;
	return BiomeManager != nullptr && (IsTowerBiome(BiomeManager->GetCurrentBiome()) || IsTowerBiome(BiomeManager->GetRestartBiome()));
}

int32 UCorvainGameplayStatics::GetTimelessTowerPhase(const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	const UCorvainGameInstance* GameInstance = World != nullptr ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
	const UTimelessTowerManager* Tower = GameInstance != nullptr ? GameInstance->GetTimelessTowerManager() : nullptr;
	return Tower != nullptr && IsTimelessTowerMode(WorldContextObject) ? Tower->GetCurrentPhase() : -1;
}
