#include "RoomsTestTypes.h"

#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Spawning/MasterOverseer.h"

ARoomsTestGameMode::ARoomsTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
}

void URoomEventRecorder::Watch(UMasterOverseer* Overseer)
{
	Overseer->OnRoomGameReady.AddUniqueDynamic(this, &URoomEventRecorder::OnRoomGameReady);
	Overseer->OnRoomGameUnready.AddUniqueDynamic(this, &URoomEventRecorder::OnRoomGameUnready);
	Overseer->OnRoomDataReset.AddUniqueDynamic(this, &URoomEventRecorder::OnRoomDataReset);
}

void URoomEventRecorder::OnRoomGameReady(ARoomOverseer* RoomOverseer, int32 RoomIndex)
{
	Events.Add(FString::Printf(TEXT("ready %d"), RoomIndex));
	ReadyOverseers.Add(RoomOverseer);
}

void URoomEventRecorder::OnRoomGameUnready(int32 RoomIndex)
{
	Events.Add(FString::Printf(TEXT("unready %d"), RoomIndex));
}

void URoomEventRecorder::OnRoomDataReset(int32 RoomIndex)
{
	Events.Add(FString::Printf(TEXT("reset %d"), RoomIndex));
}

ARoomsTestMarker::ARoomsTestMarker()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

ARoomsTestEnemy::ARoomsTestEnemy()
{
	CreateDefaultSubobject<URoomTrackerComponent>(TEXT("RoomTracker"));
}
