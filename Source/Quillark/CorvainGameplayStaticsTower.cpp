#include "CorvainGameplayStatics.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"

bool UCorvainGameplayStatics::IsTimelessTowerMode(const UObject* WorldContextObject)
{
	const UBiomeManager* BiomeManager = IsValid(WorldContextObject) ? UBiomeManager::Get(WorldContextObject) : nullptr;
	return BiomeManager != nullptr && (IsTowerBiome(BiomeManager->GetCurrentBiome()) || IsTowerBiome(BiomeManager->GetRestartBiome()));
}
