#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Teleport.generated.h"

// A teleporter device: the fixed ones between rooms and the player's own tether teleporter.
UCLASS(Blueprintable)
class QUILLARK_API ATeleport : public AActor
{
	GENERATED_BODY()
};
