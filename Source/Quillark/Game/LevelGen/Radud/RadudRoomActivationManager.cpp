#include "RadudRoomActivationManager.h"

#include "CorvainGameState.h"

void URadudRoomActivationManager::OnMapReady(EBiome Biome, EBiomeState NewBiomeState)
{
}

URadudRoomActivationManager* URadudRoomActivationManager::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState ? GameState->GetRoomActivationManager() : nullptr;
}

void URadudRoomActivationManager::RegisterManualAdjacentRoom(int32 RoomIndex)
{
	++ManualAdjacentRooms.FindOrAdd(RoomIndex);
}

void URadudRoomActivationManager::UnregisterManualAdjacentRoom(int32 RoomIndex)
{
	int32* Count = ManualAdjacentRooms.Find(RoomIndex);
	if (Count != nullptr && --*Count <= 0)
	{
		ManualAdjacentRooms.Remove(RoomIndex);
	}
}
