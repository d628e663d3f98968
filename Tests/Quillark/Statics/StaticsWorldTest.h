#pragma once

#include "CoreMinimal.h"
#include "World/GameWorldTest.h"

class ACorvainGameState;
class ALevelGenBaseActor;
class ALevelGenRoomStreamingActor;
class APlayerCharacter;
class ULevelGenMap;
class ULevelGenMapIngame;
class ULevelGenRoomInfo;

// One world without a network on the game's game state, named "FastBoot_Statics" so that it
// boots like a generated level; a host player with a character; stepped frame by frame.
class FStaticsWorldTest : public FGameWorldTest
{
protected:
	virtual UClass* GameInstanceClass() const override;
	virtual UClass* GameModeClass() const override;
	// "FastBoot_Statics" boots as a generated level; a name without a boot prefix is hand-made.
	virtual const TCHAR* MapName() const override { return TEXT("FastBoot_Statics"); }
	ACorvainGameState* GameState() const;
	// The first local player's controller and its character.
	APlayerController* HostController() const { return Host; }
	APlayerCharacter* HostCharacter() const;

	// A further local player (with its controller and character).
	APlayerController* AddLocalPlayer(int32 ControllerId);
	// A character nobody on this machine controls.
	APlayerCharacter* SpawnCharacter(const FVector& Location);

	// A hollow box room of Size centred at Center in the current map, with a streaming actor in
	// state Unloaded; the map and its view are made and given to the biome manager on first use,
	// and the view's position grid is rebuilt with each room.
	int32 AddRoom(const FString& Name, const FVector& Center, const FVector& Size);
	ULevelGenRoomInfo* RoomInfo(int32 RoomIndex) const;
	ALevelGenRoomStreamingActor* RoomStreaming(int32 RoomIndex) const;

	ULevelGenMap* Map = nullptr;
	ULevelGenMapIngame* MapView = nullptr;
	ALevelGenBaseActor* LevelGen = nullptr;
};
