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

int32 AOfflineTestGenerator::TemplateCount = 3;
bool AOfflineTestGenerator::bNoRooms = false;
int32 AOfflineTestGenerator::Passes = 0;

void AOfflineTestGenerator::BeginPlay()
{
	Room = NewObject<ULevelGenRoomInfo>(this);
	Room->RoomName = TEXT("Offline_Room");
	Room->StreamInfo.StreamName = TEXT("/Game/Rooms/Offline_Room");
	Super::BeginPlay();
}

ULevelGenMap* AOfflineTestGenerator::GenerateMap()
{
	++Passes;
	ULevelGenMap* Map = NewObject<ULevelGenMap>(this);
	if (!bNoRooms)
	{
		Map->AddRoom(Room, FMatrix::Identity);
	}
	return Map;
}
