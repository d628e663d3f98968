// The gameplay statics' tower questions.
#include "CorvainGameplayStatics.h"

#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "ZRNGameBlueprintLibrary.h"

namespace
{
const FName TowerPhaseCounter(TEXT("TTPhaseCount"));
}

bool UCorvainGameplayStatics::IsTimelessTowerMode(const UObject* WorldContextObject)
{
	if (!IsValid(WorldContextObject))
	{
		return false;
	}
	UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	const EBiome Current = BiomeManager != nullptr ? BiomeManager->GuessCurrentBiome(WorldContextObject) : UBiomeManager::GuessBiomeFromWorldName(WorldContextObject);
	if (IsTowerBiome(Current))
	{
		return true;
	}
	const UBiomeConfig* RestartConfig = BiomeManager != nullptr ? BiomeManager->GetBiomeConfigByBiome(BiomeManager->GetRestartBiome()) : nullptr;
	return RestartConfig != nullptr && IsTowerBiome(RestartConfig->Biome);
}

int32 UCorvainGameplayStatics::GetTimelessTowerPhase(const UObject* WorldContextObject)
{
	return IsTimelessTowerMode(WorldContextObject) ? UZRNGameBlueprintLibrary::GetGameInstanceCounter(WorldContextObject, TowerPhaseCounter) : -1;
}

bool UCorvainGameplayStatics::IsTimelessTowerBiome(EBiome Biome)
{
	return IsTowerBiome(Biome);
}
