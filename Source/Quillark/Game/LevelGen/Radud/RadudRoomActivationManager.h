#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "RadudRoomActivationManager.generated.h"

// Activates the rooms around the players; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API URadudRoomActivationManager : public UActorComponent
{
	GENERATED_BODY()

public:
	// The game state's room activation manager, or null.
	static URadudRoomActivationManager* Get(const UObject* WorldContextObject);

	// A registered room stays activated as if it were next to a player, once per registration.
	void RegisterManualAdjacentRoom(int32 RoomIndex);
	void UnregisterManualAdjacentRoom(int32 RoomIndex);
	bool IsManualAdjacentRoom(int32 RoomIndex) const { return ManualAdjacentRooms.Contains(RoomIndex); }

	// Bound to the biome manager's state changes on the server.
	UFUNCTION()
	void OnMapReady(EBiome Biome, EBiomeState NewBiomeState);

private:
	// Registrations per room; a room leaves when its count reaches 0.
	TMap<int32, int32> ManualAdjacentRooms;
};
