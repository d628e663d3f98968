#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelGenRoomLocatorActor.generated.h"

class ULevelGenRoomLocator;

// One spawn point of a room level; the locator's transform is the actor's.
UCLASS()
class QUILLARK_API ALevelGenRoomLocatorActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenRoomLocatorActor();

	UPROPERTY(EditAnywhere, Instanced, Category = "Locator")
	ULevelGenRoomLocator* Info = nullptr;
};
