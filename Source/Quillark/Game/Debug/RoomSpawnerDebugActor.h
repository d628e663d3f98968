#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "RoomSpawnerDebugActor.generated.h"

// Shows what the room spawners are doing.
UCLASS()
class QUILLARK_API ARoomSpawnerDebugActor : public AActor
{
	GENERATED_BODY()
};
