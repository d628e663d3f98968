#include "Game/Spawning/RoomOverseer.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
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
	const FVector Location = Actor->GetActorLocation();
	if (Map->MapData->Rooms.IsValidIndex(PreferredRoomIndex))
	{
		const FBox& Preferred = Map->MapData->Rooms[PreferredRoomIndex].Collision.AABB;
		if (Preferred.IsValid && Preferred.IsInsideOrOn(Location))
		{
			return PreferredRoomIndex;
		}
	}
	return Map->GetPositionRoomIndex(Location, -1);
}
