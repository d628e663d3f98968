#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "PlayerMovementComponent.generated.h"

// The player character's movement: the game's character movement with the player's own rules.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UPlayerMovementComponent : public UCorvainMovementComponent
{
	GENERATED_BODY()
};
