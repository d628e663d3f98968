#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameMode.h"
#include "UObject/Object.h"
#include "RoomsTestTypes.generated.h"

class ARoomOverseer;

// A game mode on the game's game state, so the world has a master overseer and a biome manager.
UCLASS()
class ARoomsTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ARoomsTestGameMode();
};

// Records what the master overseer broadcasts, in order.
UCLASS()
class URoomEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(class UMasterOverseer* Overseer);

	UFUNCTION()
	void OnRoomGameReady(ARoomOverseer* RoomOverseer, int32 RoomIndex);
	UFUNCTION()
	void OnRoomGameUnready(int32 RoomIndex);
	UFUNCTION()
	void OnRoomDataReset(int32 RoomIndex);

	// "ready 2", "unready 2", "reset 2".
	TArray<FString> Events;
	TArray<ARoomOverseer*> ReadyOverseers;
};
