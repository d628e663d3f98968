/*
 * Gives layout cache tests a pared-down game and a generator of one-room maps; TemplateCount,
 * bNoRooms and Passes are static, so they outlive each actor until a test resets them.
 */
#include "LayoutCacheTestTypes.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"

ALayoutCacheTestGameMode::ALayoutCacheTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
}

void ULayoutCacheTestGameInstance::Init()
{
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

int32 AOfflineAlienForestGenerator::TemplateCount = 3;
bool AOfflineAlienForestGenerator::bNoRooms = false;
int32 AOfflineAlienForestGenerator::Passes = 0;

void AOfflineAlienForestGenerator::BeginPlay()
{
	// Made before the base class begins, so any later GenerateMap call has a room to place.
	Room = NewObject<ULevelGenRoomInfo>(this);
	Room->RoomName = TEXT("Offline_Room");
	Room->StreamInfo.StreamName = TEXT("/Game/Rooms/Offline_Room");
	Super::BeginPlay();
}

ULevelGenMap* AOfflineAlienForestGenerator::GenerateMap()
{
	++Passes;
	ULevelGenMap* Map = NewObject<ULevelGenMap>(this);
	if (!bNoRooms)
	{
		Map->AddRoom(Room, FMatrix::Identity);
	}
	return Map;
}
