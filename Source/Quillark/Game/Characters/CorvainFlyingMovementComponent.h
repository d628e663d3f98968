#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "CorvainFlyingMovementComponent.generated.h"

// The movement every enemy has: the game's character movement, able to fly.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UCorvainFlyingMovementComponent : public UCorvainMovementComponent
{
	GENERATED_BODY()
};
