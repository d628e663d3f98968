#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "MistElevatorPlayer.generated.h"

// Present in the world while a player rides a mist elevator.
UCLASS()
class QUILLARK_API AMistElevatorPlayer : public AActor
{
	GENERATED_BODY()
};
