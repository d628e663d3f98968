#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "PlayerInputInterface.generated.h"

class UInputComponent;

UINTERFACE(MinimalAPI)
class UPlayerInputInterface : public UInterface
{
	GENERATED_BODY()
};

// A component of the player character that binds input of its own: the character calls it, in
// component order, while it sets up its input.
class QUILLARK_API IPlayerInputInterface
{
	GENERATED_BODY()

public:
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) = 0;
};
