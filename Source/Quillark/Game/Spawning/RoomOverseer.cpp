#include "Game/Spawning/RoomOverseer.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"

bool ARoomOverseer::IsSingleRoomPIE(const UObject* WorldContextObject)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	if (BiomeManager == nullptr)
	{
		return false;
	}
	return BiomeManager->GetAndCacheBootMode() == EBootMode::SingleRoomPIE && BiomeManager->m_biomeMap == nullptr;
}

int32 ARoomOverseer::GetActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex)
{
	if (!IsValid(Actor))
	{
		return -1;
	}
	if (IsSingleRoomPIE(Actor))
	{
		return 0;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Actor);
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return -1;
	}
	return Map->GetPositionRoomIndex(Actor->GetActorLocation(), PreferredRoomIndex);
}
