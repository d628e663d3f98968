// The social manager's room ids: how a room of a biome is named to the service.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Containers/StringConv.h"
#include "Misc/Crc.h"

int64 UCorvainSocialManager::GetRoomId(const FString& RoomName, EBiome Biome) const
{
	const FTCHARToUTF8 Utf8(*RoomName);
	const uint32 Crc = FCrc::MemCrc32(Utf8.Get(), Utf8.Length(), 0);
	return (static_cast<int64>(Crc) << 8) | static_cast<int64>(static_cast<uint8>(Biome));
}

int64 UCorvainSocialManager::GetRoomId(int32 RoomIndex) const
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	const EBiome Biome = BiomeManager != nullptr ? BiomeManager->GetCurrentBiome() : static_cast<EBiome>(0);
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (RoomIndex >= 0 && Map != nullptr && UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		return GetRoomId(Map->GetRoomName(RoomIndex), Biome);
	}
	const UWorld* World = GetWorld();
	FString LevelName = World != nullptr ? World->GetMapName() : FString();
	if (World != nullptr && !World->StreamingLevelsPrefix.IsEmpty())
	{
		LevelName.RemoveFromStart(World->StreamingLevelsPrefix);
	}
	return GetRoomId(LevelName, Biome);
}
