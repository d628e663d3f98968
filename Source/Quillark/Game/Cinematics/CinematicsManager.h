#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CinematicsManager.generated.h"

// Keeps track of the cinematics of the game; owned by the game instance.
UCLASS()
class QUILLARK_API UCinematicsManager : public UObject
{
	GENERATED_BODY()
};
