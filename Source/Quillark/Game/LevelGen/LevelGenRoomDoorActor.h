#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelGenRoomDoorActor.generated.h"

class ULevelGenRoomDoor;

// One door of a room level; the door's transform is the actor's.
UCLASS()
class QUILLARK_API ALevelGenRoomDoorActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenRoomDoorActor();

	// A marker only: nothing of it ticks at play time.
	virtual void BeginPlay() override;

	UPROPERTY(EditAnywhere, Instanced, Category = "Door")
	ULevelGenRoomDoor* Info = nullptr;
};
