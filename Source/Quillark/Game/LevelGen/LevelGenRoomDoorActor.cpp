#include "LevelGenRoomDoorActor.h"

#include "Components/ActorComponent.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"

ALevelGenRoomDoorActor::ALevelGenRoomDoorActor()
{
	Info = CreateDefaultSubobject<ULevelGenRoomDoor>(TEXT("Door0"));
}

void ALevelGenRoomDoorActor::BeginPlay()
{
	Super::BeginPlay();
	for (UActorComponent* Component : GetComponents())
	{
		if (Component)
		{
			Component->SetComponentTickEnabled(false);
		}
	}
}
