// The helper library's room helpers: names, attributes, doors and volumes.
#include "CorvainHelperLibrary.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Pickups/Door.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Volume.h"

int32 UCorvainHelperLibrary::GetRoomIndex(const AActor* Actor, int32 Default)
{
	const int32 RoomIndex = ARoomOverseer::GetActorRoomIndex(Actor, -1);
	return RoomIndex != -1 ? RoomIndex : Default;
}

FName UCorvainHelperLibrary::GetRoomNameByIndex(const UObject* WorldContextObject, int32 RoomIndex)
{
	if (!IsValid(WorldContextObject))
	{
		return FName(TEXT("<WorldContextObject was not valid>"));
	}
	if (ACorvainGameState::Get(WorldContextObject) == nullptr)
	{
		return FName(TEXT("<GameState was not valid>"));
	}
	if (ARoomOverseer::IsSingleRoomPIE(WorldContextObject))
	{
		const UWorld* World = WorldContextObject->GetWorld();
		return IsValid(World) ? FName(*FString::Printf(TEXT("<Single room PIE> '%s'"), *World->GetName())) : FName(TEXT("<Single room PIE>"));
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	if (!IsValid(Map))
	{
		return FName(TEXT("<No biome>"));
	}
	return FName(*Map->GetRoomName(RoomIndex));
}

bool UCorvainHelperLibrary::HasRoomAttributeByIndex(const UObject* WorldContextObject, int32 RoomIndex, FName Attribute)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	const ULevelGenMap* Data = IsValid(Map) ? Map->MapData : nullptr;
	if (Data == nullptr || !Data->Rooms.IsValidIndex(RoomIndex))
	{
		return false;
	}
	const ULevelGenRoomInfo* Room = Data->Rooms[RoomIndex].Room;
	return Room != nullptr && Room->Attributes != nullptr && Room->Attributes->RoomAttributes.Contains(Attribute);
}

void UCorvainHelperLibrary::GetDoorsFromRoomIndex(const UObject* WorldContextObject, int32 RoomIndex, TArray<ADoor*>& OutDoors)
{
	UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (RoomIndex < 0 || World == nullptr)
	{
		return;
	}
	for (TActorIterator<ADoor> It(World); It; ++It)
	{
		if (IsValid(*It) && It->IsConnectedToRoom(RoomIndex))
		{
			OutDoors.Add(*It);
		}
	}
}

bool UCorvainHelperLibrary::IsPointInVolume(const UObject* WorldContextObject, const FVector& Point, TSubclassOf<AVolume> VolumeClass)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr || VolumeClass == nullptr || !VolumeClass->IsChildOf(AVolume::StaticClass()))
	{
		return false;
	}
	for (TActorIterator<AVolume> It(World, VolumeClass); It; ++It)
	{
		if (It->EncompassesPoint(Point))
		{
			return true;
		}
	}
	return false;
}

bool UCorvainHelperLibrary::IsActorPartOfDestinationBootlayer(const AActor* Actor)
{
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return false;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(Actor);
	const UBiomeTransitionManager* Transitions = IsValid(Biomes) ? Biomes->GetBiomeTransitionManager() : nullptr;
	const UBiomeBootEnvironment* Destination = IsValid(Transitions) ? Transitions->GetDestinationBootEnvironment() : nullptr;
	return IsValid(Destination) && Destination->IsActorPartOfBootLayer(Actor);
}
