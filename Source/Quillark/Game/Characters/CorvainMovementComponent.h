#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "CorvainMovementComponent.generated.h"

// The game's character movement, installed by the character base in place of the engine's.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UCorvainMovementComponent : public UCharacterMovementComponent
{
	GENERATED_BODY()
};
