// The social manager's room ids and names: how a room of a biome is named to the service.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"

int64 UCorvainSocialManager::GetRoomId(const FString& RoomName, EBiome Biome) const
{
	// The same key as the room name table's, so that every id names its room.
	return MakeRoomNameKey(RoomName, static_cast<uint8>(Biome));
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

FString UCorvainSocialManager::GetRoomName(int64 RoomId) const
{
	if (const FString* Name = RoomNames.Find(RoomId))
	{
		return *Name;
	}
	return FString::Printf(TEXT("Unknown Id[%llu]"), static_cast<unsigned long long>(RoomId));
}

void UCorvainSocialManager::SplitRoomName(const FString& RoomName, FString& OutBiome, FString& OutRoom)
{
	OutBiome.Reset();
	OutRoom.Reset();
	const int32 Dot = RoomName.Find(TEXT("."), ESearchCase::IgnoreCase);
	if (Dot != INDEX_NONE)
	{
		OutBiome = RoomName.Left(Dot);
		OutRoom = RoomName.Mid(Dot + 1);
	}
}
