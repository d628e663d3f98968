#include "Game/Social/SocialGhostManager.h"

#include "Game/Social/CorvainSocialManager.h"

USocialGhostManager* USocialGhostManager::Get(const UObject* WorldContextObject)
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
	return Social != nullptr ? Social->GetGhostManager() : nullptr;
}

void USocialGhostManager::SaveGhostData(FSocialGhostManagerData& OutData) const
{
	OutData.VisitedRoomIndices = VisitedRoomIndices;
	OutData.SpawnedGhostRoomIndices = SpawnedGhostRoomIndices;
	OutData.GhostSpawnLocations = GhostSpawnLocations;
}

void USocialGhostManager::LoadGhostData(const FSocialGhostManagerData& Data)
{
	VisitedRoomIndices = Data.VisitedRoomIndices;
	SpawnedGhostRoomIndices = Data.SpawnedGhostRoomIndices;
	GhostSpawnLocations = Data.GhostSpawnLocations;
}
