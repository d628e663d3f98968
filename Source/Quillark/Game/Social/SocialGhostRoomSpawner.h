#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SocialGhostRoomSpawner.generated.h"

// Spawns the enemy of a ghost's avenge fight; the ghost keeps its class resident.
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostRoomSpawner : public AActor
{
	GENERATED_BODY()
};
