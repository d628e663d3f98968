#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "PlayerInputInterface.generated.h"

class UInputComponent;

UINTERFACE(MinimalAPI)
class QUILLARK_API UPlayerInputInterface : public UInterface
{
	GENERATED_BODY()
};

// A component of the player character that binds its own input when the character sets up its.
class QUILLARK_API IPlayerInputInterface
{
	GENERATED_BODY()

public:
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) = 0;
};
