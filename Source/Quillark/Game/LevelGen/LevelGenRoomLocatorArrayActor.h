#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelGenRoomLocatorArrayActor.generated.h"

class ULevelGenRoomLocator;

// Many spawn points of one kind: one locator per world transform.
UCLASS()
class QUILLARK_API ALevelGenRoomLocatorArrayActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenRoomLocatorArrayActor();

	UPROPERTY(EditAnywhere, Instanced, Category = "Locator")
	ULevelGenRoomLocator* Info = nullptr;

	UPROPERTY(BlueprintReadWrite, Category = "Locator")
	TArray<FTransform> WorldTransforms;
};
