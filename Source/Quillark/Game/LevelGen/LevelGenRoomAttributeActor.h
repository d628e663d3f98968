#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelGenRoomAttributeActor.generated.h"

class ULevelGenRoomAttributes;
class ULevelGenRoomSublevelSelector;

// Placed once in a room level: the room's attributes and, optionally, its sublevel selector.
UCLASS()
class QUILLARK_API ALevelGenRoomAttributeActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenRoomAttributeActor();

	UPROPERTY(EditAnywhere, Instanced, Category = "Room")
	ULevelGenRoomAttributes* Attributes = nullptr;

	UPROPERTY(EditAnywhere, Instanced, Category = "Room")
	ULevelGenRoomSublevelSelector* LevelSelector = nullptr;
};
