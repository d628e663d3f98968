#pragma once

#include "CoreMinimal.h"
#include "ZRNActor.h"
#include "MistElevatorPlayer.generated.h"

// Present in the world while a player rides a mist elevator; its behaviour is content's.
UCLASS()
class QUILLARK_API AMistElevatorPlayer : public AZRNActor
{
	GENERATED_BODY()
};
