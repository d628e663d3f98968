#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SocialGhostBlockingVolume.generated.h"

// A place where nothing of the player's last seconds may be recorded: while the player overlaps
// one, the ghost recorder keeps its buffer empty.
UCLASS()
class QUILLARK_API ASocialGhostBlockingVolume : public AActor
{
	GENERATED_BODY()
};
